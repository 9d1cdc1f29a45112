// Loading and preparing a full config bundle: 154 synthetic tables of 200 rows each, read through the
// table pattern (read hook, parse, map rule, ordered view, a Prepare that builds a second-key cache)
// without the login reload's pauses; also the bundle's own parse and its version token.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/ServerList.pb.h"
#include "Messages/ConfigFilesMsg.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "framework/schema/SchemaCodec.h"

namespace {

using Orvex::Config::ConfigReader;
using Orvex::Config::ConfigRegistry;
using Orvex::Config::ConfigSingleton;
using Orvex::Config::ConfigTableEntry;
using Orvex::Config::ServerList;
using Orvex::Config::ServerListItem;

constexpr int kTables = 154;
constexpr int kRows = 200;

// One table type per index, all over a schema with nine-field rows.
template <int N>
class SynthTable final : public ConfigSingleton<SynthTable<N>, ServerList> {
public:
    static inline const std::string kTableName = "Synth" + std::to_string(N);
    void Prepare() override {
        byName.reserve(this->Contents().size());
        for (const auto& e : this->Contents())
            byName.emplace(e.value().name(), &e.value());
    }
    std::unordered_map<std::string, const ServerListItem*> byName;
};

template <int... N>
std::vector<ConfigTableEntry> EntriesOf(std::integer_sequence<int, N...>) {
    return {ConfigRegistry::EntryOf<SynthTable<N>>()...};
}

const std::vector<ConfigTableEntry>& Tables() {
    static const std::vector<ConfigTableEntry> tables =
        EntriesOf(std::make_integer_sequence<int, kTables>{});
    return tables;
}

const Orvex::Message::ConfigFileMsg& Bundle() {
    static const Orvex::Message::ConfigFileMsg bundle = [] {
        Orvex::Message::ConfigFileMsg b;
        for (int t = 0; t < kTables; ++t) {
            ServerList table;
            for (int r = 0; r < kRows; ++r) {
                auto* e = table.add_contents();
                e->set_key(static_cast<std::uint32_t>(r * 7 + 1));
                ServerListItem* row = e->mutable_value();
                row->set_name("Row_" + std::to_string(t) + "_" + std::to_string(r));
                row->set_status(Orvex::Config::MEDIUM);
                row->set_rpc("http://game-" + std::to_string(r) + ".example/api");
                row->set_tcp("10.0.0." + std::to_string(r % 250));
                row->set_ip("10.1.0." + std::to_string(r % 250));
                row->set_port(static_cast<std::uint32_t>(9000 + r));
                row->set_id(r);
                row->set_serverversion("1.2.3");
                row->set_tag("app.one app.two");
            }
            auto* entry = b.add_configs();
            entry->set_key(std::string(*Tables()[static_cast<std::size_t>(t)].Name));
            entry->set_value(table.SerializeAsString());
        }
        return b;
    }();
    return bundle;
}

void InstallReadFunc() {
    static const std::map<std::string, const std::string*> byName = [] {
        std::map<std::string, const std::string*> m;
        for (const auto& e : Bundle().configs())
            m.emplace(e.key(), &e.value());
        return m;
    }();
    // The bundle stays in memory: its bytes are lent, not copied.
    ConfigReader::SetReadFunc(
        [](const std::string& name) -> std::optional<Orvex::Config::TableBytes> {
            auto it = byName.find(name);
            if (it == byName.end())
                return std::nullopt;
            return Orvex::Config::TableBytes::Borrowed(*it->second);
        });
}

// This thread's CPU time in nanoseconds (user and system): a shared machine's other work does not
// count, as it would on the wall clock.
double ThreadCpuNs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The C library sorts freed small blocks into its bins only at the next large request: a table
// load's first arena block would pay for the frees before it. One large request right after each
// untimed free keeps that sorting with the free it belongs to.
void SettleFreedBlocks() {
    void* block = std::malloc(std::size_t{1} << 16);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

// Every table read, parsed, prepared and published, as the login reload does between its pauses,
// beside the raw baseline in the same run: a plain protobuf parse of the same table bytes (the
// library alone: the load's own record defaults and map rule are part of what it is timed for),
// into messages kept until the timed part ends. The login reload frees the generation a reload replaces on the
// next frame, not on the loading one, so neither side's freeing is in its time: the raw messages
// and the replaced tables are both freed after the timed part (free_ms and raw_free_ms show it).
// Prints both CPU times per bundle and their ratio.
void BM_LoadAndPrepareAllTables(benchmark::State& state) {
    InstallReadFunc();
    double rawNs = 0, loadNs = 0, rawFreeNs = 0, freeNs = 0;
    std::size_t rows = 0;
    std::vector<std::shared_ptr<const Orvex::Config::IConfig>> replaced;
    replaced.reserve(kTables);
    for (auto _ : state) {
        std::vector<ServerList> parsed(static_cast<std::size_t>(kTables));
        double start = ThreadCpuNs();
        for (int t = 0; t < kTables; ++t) {
            ServerList& table = parsed[static_cast<std::size_t>(t)];
            table.ParseFromString(Bundle().configs(t).value());
            rows += static_cast<std::size_t>(table.contents_size());
        }
        rawNs += ThreadCpuNs() - start;
        start = ThreadCpuNs();
        parsed.clear();
        SettleFreedBlocks();
        rawFreeNs += ThreadCpuNs() - start;
        start = ThreadCpuNs();
        for (const ConfigTableEntry& table : Tables()) {
            if (auto old = table.PublishedInstance())
                replaced.push_back(std::move(old));
            table.ReloadConfigStatic();
        }
        loadNs += ThreadCpuNs() - start;
        start = ThreadCpuNs();
        replaced.clear();
        SettleFreedBlocks();
        freeNs += ThreadCpuNs() - start;
    }
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(Tables().front().Instance());
    const auto runs = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = rawNs / runs / 1e6;
    state.counters["load_ms"] = loadNs / runs / 1e6;
    state.counters["ratio"] = loadNs / rawNs;
    state.counters["raw_free_ms"] = rawFreeNs / runs / 1e6;
    state.counters["free_ms"] = freeNs / runs / 1e6;
    state.counters["tables"] = kTables;
    state.counters["rows"] = kTables * kRows;
    state.counters["per_table"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTables,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Bundle().ByteSizeLong()));
}
BENCHMARK(BM_LoadAndPrepareAllTables)->Unit(benchmark::kMillisecond);

// The parse part alone: table bytes into table messages with the map rule.
void BM_ParseAllTables(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& e : Bundle().configs()) {
            ServerList table;
            Orvex::Data::SchemaCodec::MergeBinary(e.value(), &table);
            benchmark::DoNotOptimize(table.contents_size());
        }
    }
    state.counters["per_table"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTables,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseAllTables)->Unit(benchmark::kMillisecond);

// The bundle itself, as read from "Configs.oxcfg" before a login, and its token.
void BM_ParseBundleAndToken(benchmark::State& state) {
    const std::string bytes = Bundle().SerializeAsString();
    for (auto _ : state) {
        auto bundle = std::make_shared<Orvex::Message::ConfigFileMsg>();
        Orvex::Data::SchemaCodec::MergeBinary(bytes, bundle.get());
        benchmark::DoNotOptimize(ConfigReader::TokenOf(*bundle));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseBundleAndToken)->Unit(benchmark::kMillisecond);

}  // namespace
