// The battle HUD over a fighting battle: 10 s of game time (300 frames) of the fighting room of
// FightingRoom.h (1 hero, 3 supporters, 30 goblins: hits, heals, info texts) with the battle HUD
// open and drawing its numbers and hit effects, beside the same frames of the same room without a
// HUD, in the same run (both with the battle manager and the battle menu group the running client
// has, and the game's text engine laying out every label as the executable installs it). Prints the ratio of the frame costs (target at most 1.25), the HUD's cost a frame and a
// number (hits and heals the HUD was sent).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FightingRoom.h"
#include "MedianRatioReporter.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/BattleMenuLogic.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/rx/MessageBroker.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/PopupSeams.h"
#include "ui/text/TextServices.h"

namespace {

using BenchSupport::Battle;
using BenchSupport::Frame;
constexpr int kFrames = 300;

void TenSeconds(benchmark::State& state, bool withHud) {
    int warnings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>(7);
        BenchSupport::FightingRoom(*battle, true);
        platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
        Orvex::Data::BattleMenuLogic* hud = nullptr;
        // The managers the running client has: found once, not searched for at every hit.
        platform::GameObject::Create("GameManager")->AddComponent<Orvex::Data::GameManager>();
        auto* group = platform::GameObject::Create("BattleMenuGroup")
                          ->AddComponent<Orvex::UI::BattleMenuUIGroupManager>();
        group->GroupRoot = platform::GameObject::Create("BattleMenuGroupRoot")->GetTransform();
        if (withHud) {
            Orvex::Data::BattleHud::RegisterTemplates();
            Orvex::Data::BattleMenuLogic::Install();
            hud = group->popMenuImmediate<Orvex::Data::BattleMenuLogic>(
                Orvex::Data::BattleMenuLogic::MenuName);
        }
        auto& engine = platform::Engine::Instance();
        // The first frame wakes what the scene's set-up made (the HUD's panels among them): that is
        // opening, not a frame of the HUD open.
        engine.Step(Frame);
        int numbers = 0;
        auto& broker = platform::rx::MessageBroker::Default();
        auto hits = broker.Receive<Orvex::Data::PersonAttackArgs>().Subscribe(
            [&numbers](const Orvex::Data::PersonAttackArgs&) { ++numbers; });
        auto heals = broker.Receive<Orvex::Data::MessageParamAddHp>().Subscribe(
            [&numbers](const Orvex::Data::MessageParamAddHp&) { ++numbers; });
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            engine.Step(Frame);
        state.PauseTiming();
        hits.Dispose();
        heals.Dispose();
        state.counters["numbers"] = numbers;
        state.counters["hud"] = hud != nullptr ? 1 : 0;
        warnings += battle->warnings.Count();
        state.counters["warnings"] =
            benchmark::Counter(warnings, benchmark::Counter::kAvgIterations);
        if (withHud) {
            Orvex::UI::MenuSeams::Reset();
            Orvex::UI::PopupSeams::Reset();
            Orvex::UI::MenuRoles::Reset();
        }
        // Tearing the scene down is no frame's work: untimed, like building it.
        battle.reset();
        state.ResumeTiming();
    }
}

void BM_FightWithHud(benchmark::State& state) {
    TenSeconds(state, true);
}
BENCHMARK(BM_FightWithHud)->Unit(benchmark::kMillisecond)->Repetitions(9);

void BM_FightWithoutHud(benchmark::State& state) {
    TenSeconds(state, false);
}
BENCHMARK(BM_FightWithoutHud)->Unit(benchmark::kMillisecond)->Repetitions(9);

// The ratio line, then the HUD's cost a frame and a number from the two medians.
void Summary(const MediansReporter::Medians& medians) {
    const auto with = medians.find("BM_FightWithHud");
    const auto without = medians.find("BM_FightWithoutHud");
    if (with == medians.end() || without == medians.end() || without->second.cpu <= 0)
        return;
    const double extraUs = (with->second.cpu - without->second.cpu) * 1000.0;  // medians in ms
    const double numbers = with->second.Counter("numbers");
    std::printf("10 s of battle with the HUD / without: %.2f (target <= 1.25)\n",
                with->second.cpu / without->second.cpu);
    std::printf("the HUD's cost: %.1f us a frame, %.2f us a number (%.0f numbers in %d frames)\n",
                extraUs / kFrames, numbers > 0 ? extraUs / numbers : 0.0, numbers, kFrames);
}

}  // namespace

int main(int argc, char** argv) {
    // The labels are laid out by the engine the executable installs, not the toolkit's own.
    Orvex::UI::InstallTextServices();
    MediansReporter reporter(Summary);
    return RunInterleaved(argc, argv, reporter);
}
