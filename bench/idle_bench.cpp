// The offline idle reward of 8 hours at a high floor (rank 3, floor 95 of the local server's sample
// tables: 120 equipment rolls, one auto-sold quality, month-card buffs), computed 100,000 times over
// a character record, with the real FlintRandom draws.
#include <benchmark/benchmark.h>

#include "SampleTables.h"

#include <memory>
#include <optional>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/ConfigFilesMsg.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/CharacterData.h"
#include "data/core/MapEntries.h"
#include "data/idle/OnHookCalculater.h"
#include "devserver/DevServerOptions.h"
#include "devserver/config_pipeline/ConfigBundleBuilder.h"

namespace {

using Orvex::Data::OnHookCalculater;

using BenchSupport::LoadSampleTables;

void BM_OfflineRewardEightHoursHighFloor(benchmark::State& state) {
    LoadSampleTables();
    auto record = std::make_shared<Orvex::Data::CharacterDataProto>();
    record->set_level(3);
    record->set_floor(95);
    record->set_bagexpansion(2);
    record->mutable_monthcardcutoff()->set_seconds(
        4'000'000'000);  // a month card far into the future
    for (std::uint32_t id = 1; id <= 20; ++id) {
        Orvex::Data::EquipProto* equip = record->add_equips();
        equip->set_id(id);
        equip->set_eid(200 + id % 8 + 1);
    }
    Orvex::Data::CharacterData character(record);
    character.InitCache();
    const std::array<bool, 5> autoSell{true, false, false, false, false};
    const auto eightHours = platform::TimeSpan::FromHours(8);
    std::size_t pieces = 0;
    for (auto _ : state) {
        const Orvex::Data::OnHookReward reward =
            OnHookCalculater::GetOnHoodReward(character, autoSell, eightHours);
        pieces += reward.equips->size();
        benchmark::DoNotOptimize(reward.gold);
    }
    state.counters["pieces/call"] =
        benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OfflineRewardEightHoursHighFloor)->Iterations(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
