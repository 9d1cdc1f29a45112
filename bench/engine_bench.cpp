// Frame cost of the engine core: the update passes over many script components, routines, and the
// transform conversions that walk the tree.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <chrono>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"

namespace {

using namespace platform;

// Both sides' call targets and the baseline's loop start on a cache line of their own: otherwise
// the ratio follows where the linker happens to put them (the same call was measured at 1.6 and at
// 1.9 ns from one build to the next).
#define CodeAligned __attribute__((aligned(64)))

struct Empty : Behaviour {
    void Update() override {}
};

struct Counter : Behaviour {
    int ticks = 0;
    CodeAligned void Update() override { ++ticks; }
};

// One frame (no fixed step) with `range(0)` behaviours, each on its own object.
template <class T>
void BM_FrameWithBehaviours(benchmark::State& state) {
    Engine& engine = Engine::Instance();
    engine.Reset();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject::Create("actor")->AddComponent<T>();
    }
    engine.Step(0.001f);  // starts them
    for (auto _ : state) {
        engine.Step(0.001f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine.Reset();
}
BENCHMARK_TEMPLATE(BM_FrameWithBehaviours, Empty)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameWithBehaviours, Counter)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// The baseline's objects: as small as a virtual Update allows, side by side in one array. Two kinds,
// so that the compiler cannot guess the target and turn the calls into direct ones.
namespace engine_bench {
struct Ticker {
    virtual ~Ticker() = default;
    virtual void Update() = 0;
};
struct CompactCounter final : Ticker {
    int ticks = 0;
    CodeAligned void Update() override { ++ticks; }
};
struct CompactIdle final : Ticker {
    void Update() override {}
};
}  // namespace engine_bench

namespace {

// The calling thread kept on the processor it runs on while it lives, so that both sides of a ratio
// run on one core and its caches (a thread moved mid-run times one side elsewhere); then released.
class StayOnThisCore {
public:
    StayOnThisCore() {
        held_ = ::sched_getaffinity(0, sizeof before_, &before_) == 0;
        const int cpu = ::sched_getcpu();
        if (!held_ || cpu < 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        held_ = ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~StayOnThisCore() {
        if (held_)
            ::sched_setaffinity(0, sizeof before_, &before_);
    }
    StayOnThisCore(const StayOnThisCore&) = delete;
    StayOnThisCore& operator=(const StayOnThisCore&) = delete;

private:
    cpu_set_t before_;
    bool held_ = false;
};

// The baseline's pass: a virtual Update on each.
__attribute__((noinline)) CodeAligned void TickAll(
    const std::vector<engine_bench::Ticker*>& tickers) {
    for (engine_bench::Ticker* t : tickers) {
        t->Update();
    }
}

// One frame over `range(0)` behaviours that define only Update, beside the raw baseline in the same
// run: a loop of as many virtual Update calls over compact objects, on the same core, the two taking
// turns. Prints both and their ratio.
void BM_FrameVersusVirtualLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const StayOnThisCore pinned;
    Engine& engine = Engine::Instance();
    engine.Reset();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject::Create("actor")->AddComponent<Counter>();
    }
    std::vector<engine_bench::CompactCounter> compact(static_cast<size_t>(count));
    engine_bench::CompactIdle idle;
    std::vector<engine_bench::Ticker*> tickers;
    for (auto& c : compact) {
        tickers.push_back(&c);
    }
    engine_bench::Ticker* other =
        &idle;  // the second kind in play, as far as the compiler can tell
    benchmark::DoNotOptimize(other);
    engine.Step(0.001f);  // starts them
    engine.Step(0.001f);  // the defaults of the callbacks they lack have told
    double rawNs = 0, frameNs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        TickAll(tickers);
        rawNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        start = Clock::now();
        engine.Step(0.001f);
        frameNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    benchmark::DoNotOptimize(compact.front().ticks);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["loop_us"] = rawNs / frames / 1000.0;
    state.counters["frame_us"] = frameNs / frames / 1000.0;
    state.counters["ratio"] = frameNs / rawNs;
    engine.Reset();
}
BENCHMARK(BM_FrameVersusVirtualLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The conversions as the quaternion and vector operators compute them, level by level: the raw
// baseline, with the very bits the transforms give.
__attribute__((noinline)) CodeAligned Vector3 OperatorsPoint(const Transform* t, Vector3 p) {
    for (; t; t = t->Parent()) {
        p = t->LocalRotation() * Vector3::Scale(t->LocalScale(), p) + t->LocalPosition();
    }
    return p;
}

__attribute__((noinline)) CodeAligned Vector3 OperatorsInverse(const Transform* t,
                                                               const Vector3& p) {
    const Vector3 inParent = t->Parent() ? OperatorsInverse(t->Parent(), p) : p;
    const Vector3 v = Quaternion::Inverse(t->LocalRotation()) * (inParent - t->LocalPosition());
    const Vector3& s = t->LocalScale();
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

// A point to the world and back through a widget six levels down a turned, scaled canvas (a HUD
// label's place), beside the operators doing the same in the same run, taking turns on one core.
void BM_ConversionsVersusOperators(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const StayOnThisCore pinned;
    Engine& engine = Engine::Instance();
    engine.Reset();
    GameObject* parent = nullptr;
    for (int i = 0; i < 6; ++i) {
        parent = GameObject::Create("level", parent);
        Transform* t = parent->GetTransform();
        t->SetLocalPosition({12.5f * static_cast<float>(i), -3, 0.5f});
        if (i == 0) {
            t->SetLocalScale({0.0025f, 0.0025f, 0.0025f});
        }
        if (i % 2 == 1) {
            t->SetLocalRotation(Quaternion::Euler(0, 0, 15.0f * static_cast<float>(i)));
        }
    }
    const Transform* leaf = parent->GetTransform();
    constexpr int Points = 1000;
    std::vector<Vector3> points;
    for (int i = 0; i < Points; ++i) {
        points.emplace_back(static_cast<float>(i % 37), static_cast<float>(i % 11) - 5, 0);
    }
    double rawNs = 0, oursNs = 0;
    Vector3 sink;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const Vector3& p : points) {
            sink += OperatorsInverse(leaf, OperatorsPoint(leaf, p));
        }
        rawNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        start = Clock::now();
        for (const Vector3& p : points) {
            sink += leaf->InverseTransformPoint(leaf->TransformPoint(p));
        }
        oursNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    benchmark::DoNotOptimize(sink);
    const auto rounds = static_cast<double>(state.iterations()) * Points;
    state.counters["operators_ns"] = rawNs / rounds;
    state.counters["ours_ns"] = oursNs / rounds;
    state.counters["ratio"] = oursNs / rawNs;
    engine.Reset();
}
BENCHMARK(BM_ConversionsVersusOperators)->Unit(benchmark::kMicrosecond);

Routine EveryFrame() {
    for (;;) {
        co_await NextFrame{};
    }
}

// Starting `range(0)` routines (each runs to its first wait).
void BM_StartRoutines(benchmark::State& state) {
    Engine& engine = Engine::Instance();
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine.Reset();
        RoutineRunner runner;
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            runner.StartCoroutine(EveryFrame());
        }
        state.PauseTiming();
        runner.StopAllCoroutines();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StartRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame resuming `range(0)` routines waiting for the next frame.
void BM_StepRoutines(benchmark::State& state) {
    Engine& engine = Engine::Instance();
    engine.Reset();
    RoutineRunner runner;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        runner.StartCoroutine(EveryFrame());
    }
    for (auto _ : state) {
        engine.Step(0.001f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    runner.StopAllCoroutines();
    engine.Reset();
}
BENCHMARK(BM_StepRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
