// Effects from warm pools: 1,000 plays of a sample effect with a timed end (10 a frame over 100
// frames, each ending back in its pool a frame later) beside 1,000 clones of the same template
// destroyed a frame later, in the same run; only the plays and the clones are timed, the frames
// between them are not. Printed as "pooled_over_clones" (at most 0.25 wanted) with the clones the
// pooled side made (none once warm).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "FightingRoom.h"
#include "battle/effects/EffectManager.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace {

using namespace Orvex::Data;
using BenchSupport::Battle;
using BenchSupport::Frame;
using Clock = std::chrono::steady_clock;

constexpr const char* Effect = "Client/Monsters/monsterdie_effect";
constexpr int PerFrame = 10;
constexpr int Frames = 100;

double PooledPlays(std::size_t& clones) {
    Battle battle(7);
    EffectManager::RegisterSampleTemplates();
    auto* effects = EffectManager::AddTo(*platform::GameObject::Create("GameManager"));
    auto* at = platform::GameObject::Create("At")->GetTransform();
    auto& engine = platform::Engine::Instance();
    for (int warm = 0; warm < 3; ++warm) {
        for (int i = 0; i < PerFrame; ++i)
            effects->PlayEffectAtPos(Effect, at, Frame / 2);
        engine.Step(Frame);
    }
    const std::size_t before = effects->CloneCount();
    Clock::duration took{};
    for (int f = 0; f < Frames; ++f) {
        const auto start = Clock::now();
        for (int i = 0; i < PerFrame; ++i)
            benchmark::DoNotOptimize(effects->PlayEffectAtPos(Effect, at, Frame / 2));
        took += Clock::now() - start;
        engine.Step(Frame);
    }
    clones = effects->CloneCount() - before;
    return std::chrono::duration<double, std::milli>(took).count();
}

double TemplateClones() {
    Battle battle(7);
    EffectManager::RegisterSampleTemplates();
    auto templ = platform::Resources::Load<platform::Prefab>(Effect);
    auto* at = platform::GameObject::Create("At")->GetTransform();
    auto& engine = platform::Engine::Instance();
    std::vector<platform::GameObject*> shown;
    Clock::duration took{};
    for (int f = 0; f < Frames; ++f) {
        for (auto* go : shown)
            platform::Component::Destroy(go);
        shown.clear();
        const auto start = Clock::now();
        for (int i = 0; i < PerFrame; ++i) {
            auto* go = templ->Instantiate();
            go->GetTransform()->SetPosition(at->Position());
            shown.push_back(go);
        }
        took += Clock::now() - start;
        engine.Step(Frame);
    }
    return std::chrono::duration<double, std::milli>(took).count();
}

void BM_PooledPlaysBesideClones(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t clones = 0;
        const double clonesMs = TemplateClones();
        const double pooledMs = PooledPlays(clones);
        state.counters["clones_ms"] = clonesMs;
        state.counters["pooled_ms"] = pooledMs;
        state.counters["pooled_over_clones"] = pooledMs / clonesMs;
        state.counters["clones_when_warm"] = static_cast<double>(clones);
    }
}
BENCHMARK(BM_PooledPlaysBesideClones)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
