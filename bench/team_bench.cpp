// The hero's team in battle: the sample hero with three supporters and an assist supporter fighting
// five sample goblins on the sample battle floor, frame by frame; the supporters' own per-frame
// step (follow decision, adjust points and their rays, the distance and stuck checks) as a share of
// the whole frame, printed beside one ray cast of the placement's kind (RaycastNonAlloc, 5 hits).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "HeroBattleSeams.h"
#include "RoomFrame.h"
#include "SampleTables.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/actors/SampleFighters.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "battle/team/SampleHero.h"
#include "data/hero/BuffData.h"
#include "platform/base/Ray.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"
#include "state/model/UserDataIncludes.h"
#include "support/CheckoutPaths.h"

namespace {

using namespace Orvex::Data;
using platform::Vector3;
using Clock = std::chrono::steady_clock;

// Simulated seconds per step: 60 warm-up steps are two seconds of battle, and 300 measured ones
// are ten.
constexpr float Frame = 1.0f / 30;
constexpr int Warmup = 60;     // the team reaches the room and picks its targets
constexpr int Measured = 300;  // ten seconds of fighting

using BenchSupport::NoStats;
using BenchSupport::RunningBattle;

// Creates a record at level 3 and rank 1, adds it to the model's supporters and returns the same
// pointer, so a team slot and the owned list refer to one object.
std::shared_ptr<SupporterData> Owned(UserData& model, std::uint32_t id) {
    auto record = std::make_shared<SupporterData>();
    record->SetID(id);
    record->Level()->SetValue(3);
    record->Rank()->SetValue(1);
    model.Supporters()->Add(record);
    return record;
}

// Builds the whole battle in its constructor and takes it down in its destructor. The battle
// services and the roster are given addresses of members, so the object has to stay where it is
// while the engine steps. The members exist before the constructor's body runs, which is why it
// can hand out their addresses at once.
struct TeamFight {
    TeamFight() {
        BenchSupport::LoadSampleTables();
        BenchSupport::BeginRoomBattle(roster, host, 7);
        // The data path has to be set before the map and the prefabs are loaded from it below.
        platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
        SampleHero::Register();
        BattleServices::InstallFlow(&flow);
        BattleServices::InstallStats(&stats);
        BattleServices::InstallSharedHpPlayer(&PlayerSupport::SharedHpPlayer);
        BenchSupport::InstallNoEffects();
        auto map = platform::MapAsset::Load("Maps/BattleFloor");
        map->Instantiate();
        platform::Navigation::AddGraph(map->Name(), map->navmesh());
        platform::Physics::SyncTransforms();

        auto model = std::make_shared<UserData>();
        model->ID()->SetValue(42);
        *model->AllBuff() = BenchSupport::RoomHeroBuffs;
        // Slots 1 to 3 get ids 1001 to 1003.
        for (int slot = 1; slot <= 3; ++slot)
            model->Supporter(slot)->SetValue(
                Owned(*model, 1000 + static_cast<std::uint32_t>(slot)));
        // A separate record from the one in slot 2, though both carry id 1002.
        model->AssistSupporter(0)->SetValue(Owned(*model, 1002));
        auto* object =
            platform::Resources::Load<platform::Prefab>("Client/Characters/Player")->Instantiate();
        object->GetTransform()->SetPosition({0, 0, 7});
        hero = object->AddComponent<Player>();
        // Init takes no arguments, so the model must be in InitData before the call.
        hero->InitData = model;
        hero->Init();
        flow.hero = hero;
        entry.person = hero->person();
        // The one entry is both the full player list and the controlled player; its person was
        // filled in just above, after Init.
        roster.AllPlayers = {&entry};
        roster.ControllPlayer = &entry;
        const Vector3 room = map->FindSpawnPoint("Monster1")->position;
        // The goblins stand in a zigzag from the spawn point: x offsets 0, 1.2, 2.4, 3.6 and 4.8,
        // with z offsets 0, 1, 0, 1 and 0.
        for (int i = 0; i < 5; ++i) {
            auto* goblin = SampleFighters::Create("Client/Monsters/Goblin_Melee",
                                                  room + Vector3{1.2f * static_cast<float>(i), 0,
                                                                 static_cast<float>(i % 2)})
                               ->GetComponent<Person>();
            goblin->Init(&BenchSupport::RoomMonsterBuffs, {}, level, 1, 0, 0, 0, 0,
                         Orvex::Config::ElementType::None, MonsterRacial::None);
            goblin->personAtk()->Init();
            roster.CurrentMonsters.push_back({goblin, RosterMonster::MonsterType::normal});
        }
        hero->StartRun();
        // Collected after StartRun; empty slots are skipped, so the list may be shorter than the
        // slots, and its size is reported as a counter.
        for (const auto& slot : hero->Supports()) {
            if (auto* support = slot.Get())
                supporters.push_back(support);
        }
    }
    // The body runs before the members are destroyed, so the engine and the services let go of the
    // roster, flow and stats while these still exist.
    ~TeamFight() {
        platform::Engine::Instance().Reset();
        BattleServices::Reset();
    }

    // One frame with the supporters' steps timed on their own (they run in the update pass, as
    // they would, but called here); returns the whole frame's microseconds.
    double FrameUs(double& stepsUs) {
        // Switched off before the clock starts, so that the engine's update pass doesn't run their
        // step a second time. The warm-up goes straight to Step and leaves them on.
        for (auto* s : supporters)
            s->SetEnabled(false);
        const auto start = Clock::now();
        for (auto* s : supporters)
            static_cast<platform::Behaviour*>(s)->Update();
        const auto steps = Clock::now();
        platform::Engine::Instance().Step(Frame);
        const auto end = Clock::now();
        // The steps' time is added to the caller's total, while the frame's time is returned for
        // the caller to add. The frame includes the steps: with 40 us of steps and 360 us in Step,
        // 40 is added and 400 returned, a share of 0.1.
        stepsUs += std::chrono::duration<double, std::micro>(steps - start).count();
        return std::chrono::duration<double, std::micro>(end - start).count();
    }

    BattleRoster roster;
    platform::RoutineRunner host;
    RunningBattle flow;
    NoStats stats;
    RosterPlayer entry;
    platform::rx::ReactiveProperty<std::uint32_t> level{1};
    Player* hero = nullptr;
    std::vector<PlayerSupport*> supporters;
};

// Building the fight and the warm-up fall inside the benchmark's own time, so the figures to read
// are the counters, which come from separate clocks.
void BM_TeamStepShareOfTheFrame(benchmark::State& state) {
    for (auto _ : state) {
        TeamFight fight;
        for (int f = 0; f < Warmup; ++f)
            platform::Engine::Instance().Step(Frame);
        double frameUs = 0, stepsUs = 0;
        for (int f = 0; f < Measured; ++f)
            frameUs += fight.FrameUs(stepsUs);

        // The placement's ray: straight down from 10 above the hero, 5 hits at most.
        std::array<platform::RaycastHit, 5> hits{};
        const auto ground = static_cast<int>(platform::LayerMask::GetMask({"Ground"}).Value());
        // Taken once after the fight, so the 10,000 rays are identical and the hero's movement
        // plays no part.
        const Vector3 from = fight.hero->GetTransform()->Position() + Vector3{0, 10, 0};
        constexpr int Rays = 10000;
        int found = 0;
        const auto start = Clock::now();
        for (int i = 0; i < Rays; ++i)
            found += platform::Physics::RaycastNonAlloc(platform::Ray(from, Vector3::Down()), hits,
                                                        50, ground);
        const double rayUs =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count() / Rays;
        // Using the sum of hits keeps the compiler from dropping the ray loop.
        benchmark::DoNotOptimize(found);

        state.counters["frame_us"] = frameUs / Measured;
        state.counters["steps_us"] = stepsUs / Measured;
        // A ratio of the totals, so long frames weigh more than they would in a mean of per-frame
        // shares.
        state.counters["steps_share"] = stepsUs / frameUs;
        state.counters["raycast_us"] = rayUs;
        state.counters["supporters"] = static_cast<double>(fight.supporters.size());
    }
}
// One iteration is fixed because it already averages 300 frames; otherwise the library could
// choose to repeat the whole battle.
BENCHMARK(BM_TeamStepShareOfTheFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
