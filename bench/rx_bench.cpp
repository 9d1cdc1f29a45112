// Throughput of the reactive layer's hot paths: a property many views watch, a subject
// feeding an operator chain, and subscribing/disposing against a crowded list.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace rx = platform::rx;

namespace {

// One value change of a property with `n` subscribers (each adds the value to a sum).
void PropertyChangeWithSubscribers(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    rx::ReactiveProperty<int> gold(0);
    std::int64_t sum = 0;
    rx::CompositeDisposable subs;
    for (int i = 0; i < n; ++i)
        gold.Subscribe([&sum](int v) { sum += v; }).AddTo(subs);
    int next = 1;
    for (auto _ : state) {
        gold.SetValue(next++);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());  // value changes
    state.counters["deliveries/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                        benchmark::Counter::kIsRate);
    subs.Dispose();
}
BENCHMARK(PropertyChangeWithSubscribers)->Arg(1)->Arg(1000);

// An equal write: the comparison only.
void PropertyEqualWrite(benchmark::State& state) {
    rx::ReactiveProperty<int> gold(7);
    rx::CompositeDisposable subs;
    for (int i = 0; i < 1000; ++i)
        gold.Subscribe([](int) {}).AddTo(subs);
    // The written value and the property's state are opaque to the optimiser, so each write is made
    // and compared instead of folded away.
    int same = 7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(same);
        gold.SetValue(same);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PropertyEqualWrite);

// A value through Where, Select and DistinctUntilChanged to one subscriber.
void SubjectThroughOperatorChain(benchmark::State& state) {
    rx::Subject<int> source;
    std::int64_t sum = 0;
    auto d = source.Where([](int v) { return (v & 1) == 0; })
                 .Select([](int v) { return v / 2; })
                 .DistinctUntilChanged()
                 .Subscribe([&sum](int v) { sum += v; });
    int next = 0;
    for (auto _ : state)
        source.OnNext(next++);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
    d.Dispose();
}
BENCHMARK(SubjectThroughOperatorChain);

// Subscribe and dispose one observer while 1,000 others stay subscribed.
void SubscribeDisposeBesideThousand(benchmark::State& state) {
    rx::ReactiveProperty<int> level(1);
    rx::CompositeDisposable subs;
    for (int i = 0; i < 1000; ++i)
        level.Subscribe([](int) {}).AddTo(subs);
    for (auto _ : state)
        level.Subscribe([](int) {}).Dispose();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SubscribeDisposeBesideThousand);

}  // namespace
