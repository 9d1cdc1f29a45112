// The battle manager's statistics: 100,000 events of the signed-in hero, its supporter and a boss
// (summary and detailed record each), printed beside as many additions to a plain hash map of
// floats keyed the same way; the two runs alternate so a load on the machine weighs on both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "RoomFrame.h"
#include "SampleTables.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/flow/GameManager.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "battle/team/SampleHero.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/io/Paths.h"
#include "state/model/UserDataIncludes.h"
#include "support/CheckoutPaths.h"

namespace {

using namespace Orvex::Data;
using Clock = std::chrono::steady_clock;

// A multiple of five, so each of the five kinds of event comes up 20,000 times a round. The
// amounts are whole numbers averaging about 48, so a key of the plain map sums to about 960,000,
// well under the 16,777,216 up to which a float holds every whole number.
constexpr int Events = 100000;
constexpr int Rounds = 5;

struct StatsBattle {
    StatsBattle() {
        BenchSupport::LoadSampleTables();
        BenchSupport::BeginRoomBattle(roster, host, 7);
        platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
        SampleHero::Register();
        BenchSupport::InstallNoEffects();
        manager = platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->InstallBattleServices();
        // The services are handed the address of this struct's own roster, so the struct must stay
        // where it was built until the destructor resets them.
        BattleServices::InstallRoster(&roster);
        UserData::Instance().ID()->SetValue(42);

        // The hero gets a model of its own, apart from the UserData singleton; both carry ID 42,
        // which makes this hero the signed-in one. The supporter's record is shared by the list
        // and slot 1.
        auto model = std::make_shared<UserData>();
        model->ID()->SetValue(42);
        auto record = std::make_shared<SupporterData>();
        record->SetID(1001);
        model->Supporters()->Add(record);
        model->Supporter(1)->SetValue(record);
        auto* object =
            platform::Resources::Load<platform::Prefab>("Client/Characters/Player")->Instantiate();
        hero = object->AddComponent<Player>();
        // Init takes no arguments, so the model has to be in place before the call.
        hero->InitData = model;
        hero->Init();
        manager->ControllPlayer_ = hero;
        support = hero->Supports()[0].Get();
    }
    // The body runs before the members are destroyed, so the engine and the services are reset
    // while the roster and the host still exist.
    ~StatsBattle() {
        platform::Engine::Instance().Reset();
        BattleServices::Reset();
        UserData::Instance().Clear();
    }

    // Books event i by its remainder: i = 103 gives 103 % 5 = 3 and 103 % 97 = 6, a supporter's
    // hurt of 6 with the flag true. As 5 and 97 share no factor, every kind meets every amount
    // within 485 events.
    void Book(int i) {
        const float amount = static_cast<float>(i % 97);
        switch (i % 5) {
            case 0:
                manager->AddPlayerBattleInfoHurt(*hero, amount, false);
                break;
            case 1:
                manager->AddPlayerBattleInfoTakeHurt(*hero, amount, true);
                break;
            case 2:
                manager->AddSupportBattleInfoTakeHurt(*support, amount, false);
                break;
            case 3:
                manager->AddSupportBattleInfoHurt(*support, amount, true);
                break;
            default:
                manager->AddVsTakeHurt(amount);
                break;
        }
    }

    BattleRoster roster;
    platform::RoutineRunner host;
    GameManager* manager = nullptr;
    Player* hero = nullptr;
    PlayerSupport* support = nullptr;
};

void BM_StatisticsBesideAHashMap(benchmark::State& state) {
    for (auto _ : state) {
        StatsBattle battle;
        // Book dereferences the supporter, so a null one ends the benchmark with an error before
        // anything is timed.
        if (battle.support == nullptr) {
            state.SkipWithError("the sample hero has no supporter");
            return;
        }
        double statsNs = 0, mapNs = 0;
        for (int round = 0; round < Rounds; ++round) {
            // Emptied outside the timed part, so each round starts from cleared statistics just as
            // the map below starts empty.
            battle.manager->ClearBattleInfo();
            auto start = Clock::now();
            for (int i = 0; i < Events; ++i)
                battle.Book(i);
            statsNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();

            std::unordered_map<std::uint32_t, float> plain;
            start = Clock::now();
            // The same five keys and the same amounts as Book, added in the same order.
            for (int i = 0; i < Events; ++i)
                plain[static_cast<std::uint32_t>(i % 5)] += static_cast<float>(i % 97);
            mapNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            benchmark::DoNotOptimize(plain);
        }
        benchmark::DoNotOptimize(battle.manager->AllBattleInfos());
        // Both totals cover Rounds * Events = 500,000 operations, so the ratio of the totals is
        // also the ratio per event.
        state.counters["stats_ns_per_event"] = statsNs / (Rounds * Events);
        state.counters["map_ns_per_add"] = mapNs / (Rounds * Events);
        state.counters["ratio"] = statsNs / mapNs;
    }
}
BENCHMARK(BM_StatisticsBesideAHashMap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
