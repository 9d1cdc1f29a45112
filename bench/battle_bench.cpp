// Battle actors: one frame of a room of 34 fighters (damage, buff writes, heals over time) beside the
// bare hit formulas; the same room on the sample battle floor with animators, clip events, splash
// and arrows beside the animators alone; and a hero trading hits with a monster, and the sample
// duel, against real time (counter "x_real_time": simulated seconds per wall second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "FightingRoom.h"
#include "RoomFrame.h"
#include "platform/engine/Transform.h"
#include "support/CheckoutPaths.h"

namespace {

using namespace Orvex::Data;

constexpr float Frame = 1.0f / 30;

using BenchSupport::Battle;
const std::vector<BuffData>& HeroBuffs = BenchSupport::RoomHeroBuffs;
const std::vector<BuffData>& MonsterBuffs = BenchSupport::RoomMonsterBuffs;

// One frame of 34 actors without animators: each takes a hit, five buff writes land, four heal over
// time.
void BM_RoomFrame(benchmark::State& state) {
    Battle battle(7);
    std::vector<Person*> actors;
    for (int i = 0; i < 4; ++i)
        actors.push_back(battle.Add(platform::GameObject::Create("Hero"), HeroBuffs, false));
    for (int i = 0; i < 30; ++i)
        actors.push_back(battle.Add(platform::GameObject::Create("Monster"), MonsterBuffs, true));
    for (int i = 0; i < 4; ++i)
        actors[i]->RestoreHp(1e8f, 1e6f, nullptr);
    std::size_t n = 0;
    for (auto _ : state)
        BenchSupport::RoomFrame(actors, n);
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);

// The same 34 hits as bare formulas: miss test, defence, spread and critical decision.
void BM_RoomFrameBareFormulas(benchmark::State& state) {
    Battle battle(7);
    std::vector<PersonAttribute*> attrs;
    for (int i = 0; i < 34; ++i)
        attrs.push_back(
            battle.Add(platform::GameObject::Create("A"), i < 4 ? HeroBuffs : MonsterBuffs, i >= 4)
                ->PersonAttr());
    for (auto _ : state) {
        for (std::size_t i = 0; i < attrs.size(); ++i) {
            auto* target = attrs[i];
            auto* owner = attrs[(i + 5) % attrs.size()];
            benchmark::DoNotOptimize(target->isMiss(owner->HitRate));
            benchmark::DoNotOptimize(owner->IsCritcalNormal(*target, 1));
            benchmark::DoNotOptimize(target->CalcDamage(
                PersonAttribute::RandomAttackValue(owner->AttackValue), owner->BuffValue(201),
                owner->BuffValue(163), owner->BuffValue(203)));
        }
    }
}
BENCHMARK(BM_RoomFrameBareFormulas)->Unit(benchmark::kMicrosecond);

// The fighting room of FightingRoom.h, its goblins dying and coming back in waves (counter: goblins
// gone a second). range(0) 0: the same room with the drivers, owners and waves off: the animators
// alone.
void BM_FightingRoomFrame(benchmark::State& state) {
    Battle battle(7);
    const auto* waves = BenchSupport::FightingRoom(battle, state.range(0) == 1);
    const int goneBefore = waves != nullptr ? waves->gone : 0;
    auto& engine = platform::Engine::Instance();
    for (auto _ : state)
        engine.Step(Frame);
    if (waves != nullptr)
        state.counters["deaths_per_s"] =
            (waves->gone - goneBefore) / (static_cast<double>(state.iterations()) * Frame);
}
BENCHMARK(BM_FightingRoomFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ReportRealTime(benchmark::State& state, double simulated, double wall) {
    state.counters["x_real_time"] = benchmark::Counter(wall > 0 ? simulated / wall : 0);
}

// A hero and a monster trading direct hits (no animators) until the monster dies.
void BM_HeroMonsterTrade(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Battle battle(7);
        auto* hero = battle.Add(platform::GameObject::Create("Hero"),
                                {{105, 100000}, {100, 40}, {102, 1}, {103, 1.3f}}, false);
        auto* monster = battle.Add(platform::GameObject::Create("Monster"),
                                   {{105, 5000}, {100, 20}, {102, 1}, {103, 1}}, true);
        float heroWait = 0, monsterWait = 0;
        int frames = 0;
        while (!monster->isDie() && !hero->isDie() && frames < 30 * 3600) {
            platform::Engine::Instance().Step(Frame);
            ++frames;
            if ((heroWait -= Frame) <= 0) {
                heroWait += 1 / hero->PersonAttr()->AttackSpeed.Value();
                monster->TakeDamage(
                    PersonAttribute::RandomAttackValue(hero->PersonAttr()->AttackValue), hero,
                    false, false, true);
            }
            if ((monsterWait -= Frame) <= 0) {
                monsterWait += 1 / monster->PersonAttr()->AttackSpeed.Value();
                hero->TakeDamage(monster->PersonAttr()->AttackValue, monster, false, false, true);
            }
        }
        simulated += frames * Frame;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportRealTime(state, simulated, wall);
}
BENCHMARK(BM_HeroMonsterTrade)->Unit(benchmark::kMillisecond);

// The sample hero against the sample melee goblin, animators and all, at 30 fps until it dies.
void BM_SampleDuel(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Battle battle(7);
        platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
        platform::MapAsset::Load("Maps/BattleFloor")->Instantiate();
        auto* heroObject = SampleFighters::Create("Client/Characters/Player", {3.5f, 0, -9});
        auto* hero = battle.Add(heroObject, HeroBuffs, false);
        battle.roster.ControllPlayer = battle.players.front().get();
        auto* goblinObject = SampleFighters::Create("Client/Monsters/Goblin_Melee", {3.5f, 0, -2});
        auto* goblin = battle.Add(goblinObject, {{105, 3000}, {100, 20}, {102, 1}, {103, 1}}, true);
        for (auto* o : {heroObject, goblinObject}) {
            o->GetComponent<PersonAttack>()->Init();
            o->AddComponent<SampleFighterOwner>()->Wire(o == heroObject);
        }
        int frames = 0;
        while (!goblin->isDie() && !hero->isDie() && frames < 30 * 3600) {
            platform::Engine::Instance().Step(Frame);
            ++frames;
        }
        simulated += frames * Frame;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportRealTime(state, simulated, wall);
}
BENCHMARK(BM_SampleDuel)->Unit(benchmark::kMillisecond);

}  // namespace
