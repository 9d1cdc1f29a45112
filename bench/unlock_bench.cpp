// The red-point sweep of system unlocks: CanUnlockSystem over all 46 systems of the local server's
// sample tables for a full character record, beside a raw baseline that walks the same condition
// pairs with a plain comparison of precomputed values (the ratio is printed as a counter).
#include <benchmark/benchmark.h>

#include "SampleTables.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/ConfigFilesMsg.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/CharacterData.h"
#include "data/core/MapEntries.h"
#include "data/progression/ProgressionSources.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "devserver/DevServerOptions.h"
#include "devserver/config_pipeline/ConfigBundleBuilder.h"

namespace {

using Orvex::Config::SystemUnlockConfigTable;
using Orvex::Config::SystemUnlockType;

void LoadSampleTables() {
    BenchSupport::LoadSampleTables();
    Orvex::Config::InstallProgressionSources();
}

std::vector<SystemUnlockType> AllSystems() {
    std::vector<SystemUnlockType> systems;
    for (const auto& e : SystemUnlockConfigTable::Instance()->Contents())
        systems.push_back(SystemUnlockConfigTable::IdToUnlockType(e.key()));
    return systems;
}

Orvex::Data::CharacterData FullCharacter() {
    auto record = std::make_shared<Orvex::Data::CharacterDataProto>();
    record->set_level(30);
    record->set_floor(60);
    for (std::uint32_t id = 1; id <= 7; ++id) {
        auto* b = record->add_buildings();
        b->set_id(id);
        b->set_level(5);
    }
    Orvex::Data::CharacterData character(record);
    character.InitCache();
    return character;
}

void BM_UnlockSweepAllSystems(benchmark::State& state) {
    LoadSampleTables();
    const auto systems = AllSystems();
    const Orvex::Data::CharacterData character = FullCharacter();
    std::size_t open = 0;
    for (auto _ : state) {
        for (SystemUnlockType type : systems)
            open += SystemUnlockConfigTable::CanUnlockSystem(type, character);
    }
    benchmark::DoNotOptimize(open);
    state.counters["systems"] = static_cast<double>(systems.size());
}

// The same pairs compared against values looked up once: the floor below which no sweep can go.
void BM_UnlockSweepRawBaseline(benchmark::State& state) {
    LoadSampleTables();
    const auto systems = AllSystems();
    const auto table = SystemUnlockConfigTable::Instance();
    const Orvex::Data::CharacterData character = FullCharacter();
    const std::uint32_t rank = character.GetRank(),
                        floor = static_cast<std::uint32_t>(character.GetDungeonProgress());
    std::size_t open = 0;
    for (auto _ : state) {
        for (SystemUnlockType type : systems) {
            bool all = true;
            for (const auto& [id, param] : table->GetUnlockConditions(type)) {
                all = all && (id == 1000 ? rank : floor) >= static_cast<std::uint32_t>(param);
            }
            open += all;
        }
    }
    benchmark::DoNotOptimize(open);
}

}  // namespace

BENCHMARK(BM_UnlockSweepAllSystems);
BENCHMARK(BM_UnlockSweepRawBaseline);

// Prints the sweep's time per iteration over the baseline's after the usual table.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double ns = run.GetAdjustedRealTime();
            if (run.benchmark_name().find("RawBaseline") != std::string::npos)
                baseline_ = ns;
            else
                sweep_ = ns;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (baseline_ > 0 && sweep_ > 0)
            std::printf("sweep / raw baseline: %.2f\n", sweep_ / baseline_);
    }

private:
    double sweep_ = 0, baseline_ = 0;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
