// The stage table at full size (5,000 floors of 10 level entries): Prepare, and a floor plus level
// look-up, each beside a raw baseline in the same run (a hash map built from, and read at, the same
// floors; a plain vector index), with the ratio printed as a counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/config_pipeline/ConfigReader.h"
#include "data/modes/StageTable.h"

namespace {

using Orvex::Config::OneStage;
using Orvex::Config::StageTable;
using Clock = std::chrono::steady_clock;

// Floors run from 1 to kFloors and levels from 1 to kLevels; the look-up benchmark computes its
// keys from the same constants, so each key it asks for exists.
constexpr int kFloors = 5000;
constexpr int kLevels = 10;

// The static initialiser builds and serialises the message once, on the first call; later calls
// reuse the bytes.
std::shared_ptr<StageTable> FreshTable() {
    static const std::string bytes = [] {
        Orvex::Config::Stage stage;
        for (int f = 1; f <= kFloors; ++f) {
            auto* e = stage.add_contents();
            e->set_key(static_cast<std::uint32_t>(f));
            e->mutable_value()->set_floor(f);
            // Level l + 1 sits at index l, which lets the baseline read by plain index.
            for (int l = 0; l < kLevels; ++l)
                e->mutable_value()->add_levelevents()->set_levelrequirement(l + 1);
        }
        return stage.SerializeAsString();
    }();
    // The reader ignores the requested name and needs no capture, because bytes is static.
    Orvex::Config::ConfigReader::SetReadFunc(
        [](const std::string&) -> std::optional<std::string> { return bytes; });
    return Orvex::Config::ConfigReader::ReadFromConfig<StageTable>();
}

template <class F>
double Seconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_StagePrepare(benchmark::State& state) {
    auto table = FreshTable();
    double prepare = 0, baseline = 0;
    for (auto _ : state) {
        prepare += Seconds([&] { table->Prepare(); });
        baseline += Seconds([&] {
            // The map lives inside the timed lambda, so its destruction is counted along with its
            // growth. Its pointers refer into the table's own entries.
            std::unordered_map<std::int32_t, const OneStage*> raw;
            for (const auto& e : table->Contents())
                raw.try_emplace(e.value().floor(), &e.value());
            benchmark::DoNotOptimize(raw.size());
        });
    }
    // Totals are in seconds: 0.4 s over 200 iterations gives 2 ms.
    const auto n = static_cast<double>(state.iterations());
    state.counters["prepare_ms"] = prepare / n * 1e3;
    state.counters["baseline_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = prepare / baseline;
}
BENCHMARK(BM_StagePrepare)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_StageFloorAndLevelLookUp(benchmark::State& state) {
    auto table = FreshTable();
    // Done outside the timed loop, so only look-ups are measured.
    table->Prepare();
    std::unordered_map<std::int32_t, const OneStage*> raw;
    for (const auto& e : table->Contents())
        raw.try_emplace(e.value().floor(), &e.value());
    constexpr int kRounds = 1000;
    double lookUp = 0, baseline = 0;
    std::uint64_t sum = 0;
    for (auto _ : state) {
        lookUp += Seconds([&] {
            for (int i = 0; i < kRounds; ++i) {
                // 7919 shares no factor with 5000, so the 1000 rounds hit 1000 different floors in
                // scattered order: i = 0 gives floor 1, i = 1 gives 2920.
                const OneStage& row = table->GetStageByFloor(1 + (i * 7919) % kFloors);
                sum += StageTable::GetStageConfigByLevel(
                           row, 1 + static_cast<std::uint32_t>(i % kLevels))
                           .levelrequirement();
            }
        });
        baseline += Seconds([&] {
            for (int i = 0; i < kRounds; ++i) {
                // The result of find is dereferenced unchecked, which holds because the floor
                // stays within 1 to kFloors.
                const OneStage& row = *raw.find(1 + (i * 7919) % kFloors)->second;
                sum += row.levelevents(i % kLevels).levelrequirement();
            }
        });
    }
    // Using sum keeps the compiler from dropping the reads on either side.
    benchmark::DoNotOptimize(sum);
    const double calls = static_cast<double>(state.iterations()) * kRounds;
    state.counters["lookup_ns"] = lookUp / calls * 1e9;
    state.counters["baseline_ns"] = baseline / calls * 1e9;
    state.counters["ratio"] = lookUp / baseline;
}
// The framework's own time covers 1000 rounds of both sides; the counters give nanoseconds per
// look-up.
BENCHMARK(BM_StageFloorAndLevelLookUp)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
