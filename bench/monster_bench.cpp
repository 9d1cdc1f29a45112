// Monsters in battle: 30 awake monsters (20 melee, 10 archers, from the hidden pool through the
// monster manager) chasing and attacking the sample hero on the forest map, one frame, beside the
// sum of the two baselines their frame is made of, in the same run: 30 bare path followers on the
// same map (controller, seeker, avoidance, as the engine's agent benchmark sets them up) and the
// fighting room of 34 sample fighters; the ratio is printed as "monsters_over_baseline" (the bare
// agents' character controllers dominate it), and beside the room alone as "monsters_over_room".
// Then one spawn through the pool beside the same spawn on a fresh copy of its template.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "FightingRoom.h"
#include "HeroBattleSeams.h"
#include "battle/effects/EffectManager.h"
#include "battle/maps/MapManager.h"
#include "battle/maps/MapScenes.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/SampleMonsters.h"
#include "battle/team/Player.h"
#include "battle/team/SampleHero.h"
#include "data/idle/MonsterPropertyTable.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/AIPath.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/Transform.h"
#include "state/model/UserDataIncludes.h"
#include "support/CheckoutPaths.h"

namespace {

using namespace Orvex::Data;
using BenchSupport::Battle;
using BenchSupport::Frame;
using Clock = std::chrono::steady_clock;

constexpr int Monsters = 30;
constexpr int WarmFrames = 60;
constexpr int TimedFrames = 120;
const platform::Vector3 HeroAt{0, 0, 16};  // the middle of the forest map's big room

using BenchSupport::NoStats;
using BenchSupport::RunningBattle;

// Microseconds per frame of TimedFrames frames after WarmFrames.
double PerFrame() {
    auto& engine = platform::Engine::Instance();
    for (int i = 0; i < WarmFrames; ++i)
        engine.Step(Frame);
    const auto start = Clock::now();
    for (int i = 0; i < TimedFrames; ++i)
        engine.Step(Frame);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / TimedFrames;
}

platform::Vector3 Place(int i) {
    return {-10.0f + 2.0f * static_cast<float>(i % 11), 0,
            12.0f + 3.5f * static_cast<float>(i / 11)};
}

double MonstersFrame() {
    Battle battle(7);
    platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    SampleHero::Register();
    SampleMonsters::Register();
    RunningBattle flow;
    NoStats stats;
    BattleServices::InstallFlow(&flow);
    BattleServices::InstallStats(&stats);
    MapScenes::Register();
    auto* maps = platform::GameObject::Create("MapManager")->AddComponent<MapManager>();
    BattleServices::InstallMapManager(maps);
    EffectManager::AddTo(*platform::GameObject::Create("GameManager"));
    auto* manager = platform::GameObject::Create("Monsters")->AddComponent<MonsterManager>();
    auto load = battle.host.StartCoroutine(maps->GenerateAsync({}, "Map_Forest", {}));
    while (load.IsRunning())
        platform::Engine::Instance().Step(Frame);

    auto model = std::make_shared<UserData>();
    *model->AllBuff() = {{105, 1e12f}, {100, 10}, {102, 1}, {103, 1}};
    auto* object =
        platform::Resources::Load<platform::Prefab>("Client/Characters/Player")->Instantiate();
    object->GetTransform()->SetPosition(HeroAt);
    auto* hero = object->AddComponent<Player>();
    hero->InitData = model;
    hero->Init();
    flow.hero = hero;
    RosterPlayer entry;
    entry.person = hero->person();
    battle.roster.AllPlayers = {&entry};
    battle.roster.ControllPlayer = &entry;

    // The sample buff table gives level 1 none of life, attack speed and ratio: the monsters bring
    // their own, enough life to outlast the run.
    static const std::vector<BuffData> SturdyMonster{{105, 1e9f}, {102, 1}, {103, 1}};
    const auto table = Orvex::Config::MonsterPropertyTable::Instance();
    for (int i = 0; i < Monsters; ++i) {
        const auto& row = table->GetMonsterPropertyById(i % 3 == 2 ? 102 : 101);
        auto* monster = manager->TakeMonster(row);
        monster->GetTransform()->SetPosition(Place(i));
        monster->SetGroupId(0);
        manager->MonsterInitData(*monster, row, nullptr, 1, 1, &SturdyMonster, 1, 1, 1);
    }
    manager->CurrentMonsters().front()->ActiveMonster();  // the group
    return PerFrame();
}

double BareAgentsFrame() {
    Battle battle(7);
    platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    auto map = platform::MapAsset::Load("Maps/Map_Forest");
    map->Instantiate();
    platform::Navigation::AddGraph(map->Name(), map->navmesh());
    platform::Physics::SyncTransforms();
    auto* goal = platform::GameObject::Create("Goal")->GetTransform();
    goal->SetPosition(HeroAt);
    for (int i = 0; i < Monsters; ++i) {
        auto* go = platform::GameObject::Create("Agent");
        go->SetLayer(platform::LayerMask::NameToLayer("Monster"));
        go->GetTransform()->SetPosition(Place(i));
        go->AddComponent<platform::CharacterController>()->SetCenter({0, 1, 0});
        go->AddComponent<platform::Seeker>();
        go->AddComponent<platform::RVOController>();
        go->AddComponent<platform::AIPath>()->SetTarget(goal);
    }
    return PerFrame();
}

double FightingRoomFrame() {
    Battle battle(7);
    BenchSupport::FightingRoom(battle, true);
    return PerFrame();
}

void BM_MonstersBesideTheirBaselines(benchmark::State& state) {
    for (auto _ : state) {
        const double agents = BareAgentsFrame();
        const double room = FightingRoomFrame();
        const double monsters = MonstersFrame();
        state.counters["agents_us"] = agents;
        state.counters["room_us"] = room;
        state.counters["monsters_us"] = monsters;
        state.counters["monsters_over_baseline"] = monsters / (agents + room);
        // The same number of fighters with animators and attacks, without path following.
        state.counters["monsters_over_room"] = monsters / room;
    }
}
BENCHMARK(BM_MonstersBesideTheirBaselines)->Iterations(1)->Unit(benchmark::kMillisecond);

// One spawn and its return as the main battle's waves make them: a monster of each kind taken from
// the hidden pool, prepared from its row, started by a frame, put back in the pool and the frame
// that ends what it let go, beside the same spawn on a fresh copy of the template destroyed after
// it (what the pool spares); microseconds per monster of each and their ratio.
void BM_SpawnFromThePool(benchmark::State& state) {
    using namespace std::chrono;
    Battle battle(7);
    platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    SampleHero::Register();
    SampleMonsters::Register();
    RunningBattle flow;
    NoStats stats;
    BattleServices::InstallFlow(&flow);
    BattleServices::InstallStats(&stats);
    MapScenes::Register();
    auto* maps = platform::GameObject::Create("MapManager")->AddComponent<MapManager>();
    BattleServices::InstallMapManager(maps);
    EffectManager::AddTo(*platform::GameObject::Create("GameManager"));
    auto* manager = platform::GameObject::Create("Monsters")->AddComponent<MonsterManager>();
    auto load = battle.host.StartCoroutine(maps->GenerateAsync({}, "Map_Forest", {}));
    while (load.IsRunning())
        platform::Engine::Instance().Step(Frame);
    static const std::vector<BuffData> SpawnBuffs{{105, 1e9f}, {102, 1}, {103, 1}};
    const auto table = Orvex::Config::MonsterPropertyTable::Instance();
    const auto& melee = table->GetMonsterPropertyById(101);
    const auto& ranged = table->GetMonsterPropertyById(102);
    auto& engine = platform::Engine::Instance();
    const auto spawn = [&](Orvex::Data::Monster& monster, int i) {
        monster.GetTransform()->SetPosition(Place(i));
        monster.SetGroupId(0);
        manager->MonsterInitData(monster, i % 2 == 0 ? melee : ranged, nullptr, 1, 1, &SpawnBuffs,
                                 1, 1, 1);
    };
    const auto pooled = [&](int i) {
        auto* monster = manager->TakeMonster(i % 2 == 0 ? melee : ranged);
        spawn(*monster, i);
        engine.Step(Frame);
        manager->Dismiss(*monster);
        engine.Step(Frame);
    };
    const auto fresh = [&](int i) {
        const std::string path =
            std::string(MonsterManager::Template_Dir) + (i % 2 == 0 ? melee : ranged).animation();
        auto* object = platform::Resources::Load<platform::Prefab>(path)->Instantiate();
        auto* monster = object->GetComponent<Orvex::Data::Monster>();
        spawn(*monster, i);
        engine.Step(Frame);
        platform::GameObject::Destroy(object);  // leaves the current monsters as it goes
        engine.Step(Frame);
    };
    for (int i = 0; i < 20; ++i)  // the pool holds both kinds, each kind's warnings are given
        pooled(i);
    // The frames around each spawn cost the same on both sides: their share is measured apart.
    double pooledUs = 0, freshUs = 0, idleUs = 0;
    int spawns = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i, ++spawns) {
            auto start = steady_clock::now();
            pooled(i);
            pooledUs += duration<double, std::micro>(steady_clock::now() - start).count();
            start = steady_clock::now();
            fresh(i);
            freshUs += duration<double, std::micro>(steady_clock::now() - start).count();
            start = steady_clock::now();
            engine.Step(Frame);
            engine.Step(Frame);
            idleUs += duration<double, std::micro>(steady_clock::now() - start).count();
        }
    }
    state.counters["pooled_us"] = (pooledUs - idleUs) / spawns;
    state.counters["fresh_us"] = (freshUs - idleUs) / spawns;
    state.counters["ratio"] = (pooledUs - idleUs) / (freshUs - idleUs);
}
BENCHMARK(BM_SpawnFromThePool)->Unit(benchmark::kMillisecond);

}  // namespace
