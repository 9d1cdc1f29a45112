// The group raid's frame: 4 heroes, each with its first 3 supporters, fighting 5 goblins on the
// sample battle floor, beside the same room with the drivers and owners off (the bare frame of
// its animators and engine), in one run; the ratio of their medians is printed. The target is a
// fighting frame under 0.5 ms on one core.
#include "FightingRoom.h"
#include "MedianRatioReporter.h"

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace {

using BenchSupport::Battle;
using BenchSupport::Frame;

constexpr int kAllies = 4 * (1 + 3);
constexpr int kMonsters = 5;

void Room(benchmark::State& state, bool fighting) {
    Battle battle(7);
    BenchSupport::FightingRoom(battle, fighting, kAllies, kMonsters);
    auto& engine = platform::Engine::Instance();
    for (auto _ : state)
        engine.Step(Frame);
}

void BM_GroupRaidFrame(benchmark::State& state) {
    Room(state, true);
}
BENCHMARK(BM_GroupRaidFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GroupRaidBareFrame(benchmark::State& state) {
    Room(state, false);
}
BENCHMARK(BM_GroupRaidBareFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    MedianRatioReporter reporter("BM_GroupRaidFrame", "BM_GroupRaidBareFrame",
                                 "group raid frame / bare frame of its room",
                                 " (target: the fighting frame under 500 us)");
    return RunInterleaved(argc, argv, reporter);
}
