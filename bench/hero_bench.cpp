// The hero's mover: 40 heroes' movers following their paths on the sample battle floor, one frame
// each, beside the engine's bare path follower stepping 40 agents as the engine's own benchmark
// does (controller, seeker, avoidance), in the same run: both per frame, their ratio, and the share
// of the heroes' frame that 40 controller moves take.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "battle/team/AutoMoveHero.h"
#include "platform/engine/AIPath.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"

namespace {

using namespace platform;
using Orvex::Data::AutoMoveHero;
using Clock = std::chrono::steady_clock;

constexpr int Agents = 40;
constexpr int FramesPerRound = 40;  // well before the first of them arrives

Vector3 Start(int i) {
    return {static_cast<float>(i % 8) - 3.5f, 0, -9.0f + static_cast<float>(i / 8) * 0.9f};
}

Transform* LoadFloor() {
    Engine::Instance().Reset();
    Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    auto map = MapAsset::Load("Maps/BattleFloor");
    map->Instantiate();
    Navigation::AddGraph(map->Name(), map->navmesh());
    Physics::SyncTransforms();
    auto* goal = GameObject::Create("Goal")->GetTransform();
    goal->SetPosition({0, 0, 12});
    return goal;
}

GameObject* Agent(int i, bool avoidance) {
    auto* go = GameObject::Create("Agent");
    go->SetLayer(LayerMask::NameToLayer(avoidance ? "Monster" : "Player"));
    go->GetTransform()->SetPosition(Start(i));
    go->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
    go->AddComponent<Seeker>();
    if (avoidance)
        go->AddComponent<RVOController>();
    return go;
}

// Microseconds per frame over `rounds` rounds of FramesPerRound frames; between rounds (untimed)
// every agent goes back to its start and searches again.
double PerFrame(int rounds, const std::vector<GameObject*>& agents,
                const std::function<void()>& restart, const std::function<void()>& frame) {
    double us = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < Agents; ++i)
            agents[static_cast<std::size_t>(i)]->GetTransform()->SetPosition(Start(i));
        restart();
        for (int warm = 0; warm < 3; ++warm)
            Engine::Instance().Step(Time::fixedDeltaTime());
        const auto start = Clock::now();
        for (int f = 0; f < FramesPerRound; ++f)
            frame();
        us += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    return us / (rounds * FramesPerRound);
}

void BM_HeroMoversBesideBareAgents(benchmark::State& state) {
    const int rounds = static_cast<int>(state.range(0));
    auto step = [] { Engine::Instance().Step(Time::fixedDeltaTime()); };
    for (auto _ : state) {
        // The engine's path follower alone, as its own benchmark sets it up.
        auto* goal = LoadFloor();
        std::vector<GameObject*> bare;
        std::vector<AIPath*> followers;
        for (int i = 0; i < Agents; ++i) {
            bare.push_back(Agent(i, true));
            auto* ai = bare.back()->AddComponent<AIPath>();
            ai->SetTarget(goal);
            ai->speed = AutoMoveHero::PLAYER_MOVE_SPEED;
            ai->turningSpeed = AutoMoveHero::PLAYER_TRUNING_SPEED;
            followers.push_back(ai);
        }
        const double bareUs = PerFrame(
            rounds, bare,
            [&] {
                for (auto* ai : followers)
                    ai->SearchPath();
            },
            step);

        // The heroes' movers as the hero sets them up.
        goal = LoadFloor();
        std::vector<GameObject*> heroes;
        std::vector<AutoMoveHero*> movers;
        for (int i = 0; i < Agents; ++i) {
            heroes.push_back(Agent(i, false));
            auto* mover = heroes.back()->AddComponent<AutoMoveHero>();
            mover->MoveSpeed.SetValue(AutoMoveHero::PLAYER_MOVE_SPEED);
            mover->turningSpeed = AutoMoveHero::PLAYER_TRUNING_SPEED;
            mover->repathRate = 0.7f;
            mover->EnableErrCheck = true;
            mover->SetTarget(goal, 0, {});
            movers.push_back(mover);
        }
        const double heroUs = PerFrame(
            rounds, heroes,
            [&] {
                for (auto* m : movers)
                    m->SearchPath();
            },
            step);

        // The controllers' moves of such a frame on their own: each hero at its speed ahead.
        std::vector<CharacterController*> controllers;
        for (auto* hero : heroes)
            controllers.push_back(hero->GetComponent<CharacterController>());
        const double movesUs = PerFrame(
            rounds, heroes, [] {},
            [&] {
                for (auto* c : controllers)
                    c->SimpleMove(c->GetTransform()->Forward() * AutoMoveHero::PLAYER_MOVE_SPEED);
            });

        state.counters["bare_us"] = bareUs;
        state.counters["heroes_us"] = heroUs;
        state.counters["heroes_over_bare"] = heroUs / bareUs;
        state.counters["controller_share"] = movesUs / heroUs;
        Engine::Instance().Reset();
    }
}
BENCHMARK(BM_HeroMoversBesideBareAgents)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
