// Floating combat text from a warm pool beside fresh popups, in the same run, laid out by the game's
// text engine as the executable installs it: 1,000 damage shows (10 a frame over 100 frames) over
// one fighter, on popups taken from an idle list of 500 that have each shown once and come back by
// their finish callback, beside 1,000 shows on popups freshly made from the template and destroyed
// once their show finishes (so both sides stack as many showing numbers). Only the shows (and, on
// the fresh side, the making) are timed. Printed as "pooled_over_fresh" (at most 0.2 wanted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "FightingRoom.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/UIShowPopUpContent.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WeakRef.h"
#include "ui/text/TextServices.h"

namespace {

using namespace Orvex::Data;
using BenchSupport::Battle;
using BenchSupport::Frame;
using Clock = std::chrono::steady_clock;

constexpr int PerFrame = 10;
constexpr int Frames = 100;
constexpr int PoolSize = 500;

struct Stage {
    explicit Stage(Battle& battle) {
        BattleHud::RegisterTemplates();
        // The battle's manager, found once: the shows ask it whether a fighter is the hero.
        platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
        hud = platform::GameObject::Create("BattleMenu");
        HudLook::SetPlaneObject(hud);
        UIShowPopUpContent::InitPopUpGo();
        target = battle.Add(platform::GameObject::Create("Goblin"),
                            {{105, 1000}, {100, 1}, {102, 1}, {103, 1}}, true);
        templ = platform::Resources::Load<platform::Prefab>(BattleHud::PopUpRes);
    }
    platform::GameObject* hud = nullptr;
    Person* target = nullptr;
    std::shared_ptr<platform::Prefab> templ;
};

double PooledShows(int& shows) {
    Battle battle(7);
    Stage stage(battle);
    // Shared: the popups still showing finish once more when the battle's objects go.
    auto idleList = std::make_shared<std::vector<UIShowPopUpContent*>>();
    auto& idle = *idleList;
    auto back = [idleList](UIShowPopUpContent* popup) {
        idleList->push_back(popup);
        popup->GetGameObject()->SetActive(false);
    };
    auto& engine = platform::Engine::Instance();
    // Warm: every popup of the pool has shown once and come back. A show lasts about 45 frames,
    // so at 10 a frame some 450 are out at once: the pool has one for every show.
    for (int warm = 0; warm < PoolSize; ++warm) {
        auto* popup = stage.templ->Instantiate(stage.hud)->GetComponent<UIShowPopUpContent>();
        popup->Show(stage.target, "0", DamageType::Skill, false, 0, back);
    }
    for (int f = 0; f < 60; ++f)
        engine.Step(Frame);
    Clock::duration took{};
    for (int f = 0; f < Frames; ++f) {
        const auto start = Clock::now();
        for (int i = 0; i < PerFrame && !idle.empty(); ++i, ++shows) {
            UIShowPopUpContent* popup = idle.back();
            idle.pop_back();
            popup->GetGameObject()->SetActive(true);
            popup->Show(stage.target, "123", DamageType::Skill, false, 0, back);
        }
        took += Clock::now() - start;
        engine.Step(Frame);
    }
    return std::chrono::duration<double, std::milli>(took).count();
}

double FreshShows() {
    Battle battle(7);
    Stage stage(battle);
    auto& engine = platform::Engine::Instance();
    // Shared: the popups still showing finish once more when the battle's objects go.
    auto finished = std::make_shared<std::vector<platform::WeakRef<platform::GameObject>>>();
    auto done = [finished](UIShowPopUpContent* popup) {
        finished->emplace_back(popup->GetGameObject());
    };
    Clock::duration took{};
    for (int f = 0; f < Frames; ++f) {
        for (auto& go : *finished)
            if (go)
                platform::GameObject::Destroy(go.Get());
        finished->clear();
        const auto start = Clock::now();
        for (int i = 0; i < PerFrame; ++i) {
            platform::GameObject* go = stage.templ->Instantiate(stage.hud);
            go->GetComponent<UIShowPopUpContent>()->Show(stage.target, "123", DamageType::Skill,
                                                         false, 0, done);
        }
        took += Clock::now() - start;
        engine.Step(Frame);
    }
    return std::chrono::duration<double, std::milli>(took).count();
}

void BM_PooledShowsBesideFresh(benchmark::State& state) {
    // The numbers are laid out by the engine the executable installs, not the toolkit's own.
    Orvex::UI::InstallTextServices();
    for (auto _ : state) {
        const double freshMs = FreshShows();
        int shows = 0;
        const double pooledMs = PooledShows(shows);
        state.counters["fresh_ms"] = freshMs;
        state.counters["pooled_ms"] = pooledMs;
        state.counters["pooled_over_fresh"] = pooledMs / freshMs;
        state.counters["pooled_shows"] = shows;
    }
    Orvex::UI::UninstallTextServices();
}
BENCHMARK(BM_PooledShowsBesideFresh)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
