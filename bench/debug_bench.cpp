// 10,000 error lines through the application's log handler with capture on (the error list of the
// diagnostics component, the mask test and the capture message handed to the socket manager), beside
// the raw baseline of the same lines into a bare log sink. The ratio of the medians (CPU time) is
// printed after the table.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "MedianRatioReporter.h"

#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "debug/diagnostics/ShowDebugInfo.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr int kLines = 10000;

void LogLines() {
    for (int i = 0; i < kLines; ++i)
        Flint::FlintLog::LogError("battle frame failed: no target for skill 506");
}

void BM_BareSinkErrorLines(benchmark::State& state) {
    platform::Engine::Instance().Reset();
    auto previous = Flint::FlintLog::SetSink(
        [](platform::LogType, std::string_view line, const platform::EngineObject*) {
            benchmark::DoNotOptimize(line.data());
        });
    for (auto _ : state)
        LogLines();
    Flint::FlintLog::SetSink(std::move(previous));
}
BENCHMARK(BM_BareSinkErrorLines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CapturedErrorLines(benchmark::State& state) {
    platform::Engine::Instance().Reset();
    auto previous = Flint::FlintLog::SetSink(
        [](platform::LogType, std::string_view line, const platform::EngineObject*) {
            benchmark::DoNotOptimize(line.data());
        });
    Orvex::Debug::ShowDebugInfo::Install();
    platform::GameObject* root = platform::GameObject::Create("AppManager");
    auto* app = root->AddComponent<Orvex::App::AppManager>();
    root->AddComponent<Orvex::Debug::ShowDebugInfo>();
    platform::GameObject::Create("TCP")->AddComponent<Orvex::Net::OXTCPManager>();
    app->CaptureLogMask = 1;
    for (auto _ : state)
        LogLines();
    Orvex::App::AppSeams::Current().Diagnostics = nullptr;
    platform::Engine::Instance().Reset();
    Flint::FlintLog::SetSink(std::move(previous));
}
BENCHMARK(BM_CapturedErrorLines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    MedianRatioReporter reporter("BM_CapturedErrorLines", "BM_BareSinkErrorLines",
                                 "captured error lines / bare sink", " per line (target <= 2)");
    return RunInterleaved(argc, argv, reporter);
}
