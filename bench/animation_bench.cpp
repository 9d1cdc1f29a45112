// Frame cost of the animation pass: 100 actors with a three-layer animator, two state behaviours
// and clip events, beside the same frame without animators; 10,000 particle systems ticked.
#include <benchmark/benchmark.h>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/ParticleSystem.h"

namespace {

using namespace platform;

// Run loops every 0.1 s, which is three frames of 1/30 s, and fires two events a loop: 100 actors
// raise about 200 events in three frames, some 67 a frame. Layer 0 starts in Run, so the
// transition out of Idle is parsed but not taken here.
constexpr const char* ThreeLayers = R"({
  "clips": [{"name": "Run", "length": 0.1, "loop": true,
             "events": [{"time": 0.02, "function": "OnStep", "int": 1}, {"time": 0.07, "function": "OnStep", "int": 2}]},
            {"name": "Wave", "length": 0.3, "loop": true}],
  "parameters": [{"name": "IsRun", "type": "bool", "default": true}],
  "layers": [{"defaultState": "Run", "states": [{"name": "Idle"}, {"name": "Run", "clip": "Run"}],
              "transitions": [{"from": "Idle", "to": "Run", "duration": 0.1, "conditions": [{"parameter": "IsRun", "mode": "If"}]}]},
             {"defaultState": "Wave", "states": [{"name": "Wave", "clip": "Wave"}]},
             {"defaultState": "Wave", "states": [{"name": "Wave", "clip": "Wave"}]}]})";

struct Counting final : StateMachineBehaviour {
    int updates = 0;
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
};

struct Receiver final : Behaviour {
    int steps = 0;
    void OnStep(int n) { steps += n; }
    const OperationTable* Operations() const override {
        // Built once and shared by every Receiver. It starts from a copy of the base class's
        // operations, so adding OnStep, the function name the clip's events carry, keeps the
        // inherited ones.
        static const OperationTable table =
            OperationTable(Behaviour::Operations()).Add("OnStep", &Receiver::OnStep);
        return &table;
    }
};

// One 30 fps frame of 100 actors; range(0) 1 gives each an animator, 0 is the raw baseline.
void BM_ActorsFrame(benchmark::State& state) {
    Engine& engine = Engine::Instance();
    engine.Reset();
    // Parsed once, before the timed loop, and handed to all the animators.
    const auto controller = AnimatorController::FromJson("Bench", ThreeLayers);
    for (int i = 0; i < 100; ++i) {
        auto* go = GameObject::Create("actor");
        // Added in both variants, so the two results differ by the animators and their behaviours
        // alone.
        go->AddComponent<Receiver>();
        if (state.range(0) == 1) {
            auto* a = go->AddComponent<Animator>(controller);
            // Each actor gets its own two counters, on layers 0 and 1; the third layer plays
            // without one.
            a->AddStateBehaviour(0, "Run", std::make_unique<Counting>());
            a->AddStateBehaviour(1, "Wave", std::make_unique<Counting>());
        }
    }
    // An untimed first step keeps one-time start-up work out of the measurement.
    engine.Step(1.0f / 30);
    for (auto _ : state) {
        engine.Step(1.0f / 30);
    }
    // The engine is a process-wide singleton, so the actors must go before the next benchmark
    // runs.
    engine.Reset();
}
BENCHMARK(BM_ActorsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame ticking 10,000 looping particle systems; range(0) 0 is the frame without them.
void BM_ParticlesFrame(benchmark::State& state) {
    Engine& engine = Engine::Instance();
    engine.Reset();
    for (int i = 0; i < 10000; ++i) {
        auto* go = GameObject::Create("effect");
        // The 10,000 objects exist either way; the difference between the variants, divided by
        // 10,000, is the cost of one system.
        if (state.range(0) == 1) {
            go->AddComponent<ParticleSystem>();
        }
    }
    engine.Step(1.0f / 30);
    for (auto _ : state) {
        engine.Step(1.0f / 30);
    }
    engine.Reset();
}
BENCHMARK(BM_ParticlesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
