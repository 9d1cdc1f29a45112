// A frame drawn, world and UI, at the phone's 720 x 1560, on the client's real screens: the sample
// character's town, bag, character and draw pools and its main battle (`--fast`, seed 7), reached
// in-process by a step script as a player taps to them. At each screen the frame is drawn over and
// over exactly as the window and --snapshot draw it (UiSnapshot::Render), each draw timed beside a
// raw fill of a picture of the same size (a memset, in the same run): the median and the 99th
// percentile of a frame, the fill's median and their ratio. Goals: median at most 8 ms and p99 at
// most 20 ms on one core (run it under `taskset -c N`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "debug/client/StepScript.h"
#include "debug/root/ClientRun.h"
#include "platform/engine/Engine.h"
#include "platform/io/RgbaImage.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiSnapshot.h"
#include "support/CheckoutPaths.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The screens in the order the script reaches them; each is marked by the visible-text file the
// script writes once it shows, and drawn in the frame after.
const char* const kScreens[] = {"town", "bag", "character", "draw", "battle"};

const char* const kScript = R"(wait 2
ui-text {dir}/at-town.txt
wait 1
press BottomBar/BtnBag
wait 2
ui-text {dir}/at-bag.txt
wait 1
back
press BottomBar/BtnCharacter
wait 2
ui-text {dir}/at-character.txt
wait 1
back
press MainMenu/btnDraw
wait-for 节日召唤 5
ui-text {dir}/at-draw.txt
wait 1
back
press BottomBar/BtnFight
wait 15
ui-text {dir}/at-battle.txt
wait 1
)";

double Percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void DrawFrames(benchmark::State& state) {
    platform::ui::UiSnapshot::Options options;
    options.Width = 720;
    options.Height = 1560;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(options.Width) * options.Height * 4);
    std::vector<double> frames, fills;
    for (auto _ : state) {
        const auto start = Clock::now();
        platform::RgbaImage frame = platform::ui::UiSnapshot::Render(options);
        const auto drawn = Clock::now();
        std::memset(raw.data(), static_cast<int>(frames.size() & 0xFF), raw.size());
        benchmark::DoNotOptimize(raw.data());
        benchmark::DoNotOptimize(frame.Pixels.data());
        const auto filled = Clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
        fills.push_back(std::chrono::duration<double, std::milli>(filled - drawn).count());
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
    }
    const double median = Percentile(frames, 0.5), fill = Percentile(fills, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["fill_ms"] = fill;
    state.counters["ratio"] = fill > 0 ? median / fill : 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* screen : kScreens)
        benchmark::RegisterBenchmark((std::string("BM_Frame/") + screen).c_str(), DrawFrames)
            ->UseManualTime()
            ->Iterations(120)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);

    const fs::path dir = fs::temp_directory_path() / "ulmarch-frame-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string script = kScript;
    for (std::size_t at; (at = script.find("{dir}")) != std::string::npos;)
        script.replace(at, 5, dir.string());
    const fs::path scriptPath = dir / "frames.steps";
    std::ofstream(scriptPath) << script;

    Orvex::App::ClientRunOptions options;
    options.DataDir = (dir / "data").string();
    options.StreamingAssets = TestSupport::SourceDir() + "/assets/streaming";
    options.AutoLoginName = "Bench";
    options.SampleGear = true;
    options.Fast = true;
    options.Seed = 7;
    options.LoginSeconds = 120;
    options.Seconds = 400;
    Orvex::App::StepScript::Names names;
    names.RouteExists = [](std::int32_t) { return false; };
    names.ModeProblem = [](std::string_view) { return std::string(); };
    Orvex::App::StepScript::Result steps = Orvex::App::StepScript::Load(scriptPath.string(), names);
    if (!steps.Error.empty()) {
        std::fprintf(stderr, "frame_bench: the script: %s\n", steps.Error.c_str());
        return 1;
    }
    options.Script = std::move(steps.Steps);

    // After each frame of the run: a screen whose mark has just appeared is drawn over and over.
    std::size_t next = 0;
    // One reporter for every screen's run (the library's own is freed after its first).
    benchmark::ConsoleReporter reporter;
    platform::Engine::Instance().SetFrameDevice(
        {{}, [&next, &dir, &reporter] {
             if (next >= std::size(kScreens) ||
                 !fs::exists(dir / (std::string("at-") + kScreens[next] + ".txt")))
                 return;
             benchmark::RunSpecifiedBenchmarks(&reporter,
                                               std::string("^BM_Frame/") + kScreens[next] + "/");
             ++next;
         }});
    const int code = Orvex::App::ClientRun::Run(options);
    benchmark::Shutdown();
    if (next < std::size(kScreens)) {
        std::fprintf(stderr, "frame_bench: the run never showed the %s\n", kScreens[next]);
        return 1;
    }
    return code;
}
