// A frame drawn, world and UI, at the phone's 720 x 1560, on the client's real screens: the sample
// character's town, bag, character and draw pools and its main battle (`--fast`, seed 7), reached
// in-process by a step script as a player taps to them. At each screen the frame is drawn over and
// over exactly as the window and --snapshot draw it (UiSnapshot::Render), each draw timed beside a
// raw fill of a picture of the same size (a memset, in the same run): the median and the 99th
// percentile of a frame, the fill's median and their ratio. Goals: median at most 8 ms and p99 at
// most 20 ms on one core (run it under `taskset -c N`). `--pictures DIR` writes each screen's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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

// The screens in the order the script reaches them: the taps that open each from the town (the
// one before it closed by a back), then how long it is given to show. Once it shows, the script
// writes its visible texts to a mark file and the frame after it is drawn over and over.
struct Screen {
    const char* name;
    const char* open;  // steps from the town; empty: the town itself
    const char* settle;
};
const Screen kScreens[] = {
    {"town", "", "wait 2"},
    {"bag", "press BottomBar/BtnBag", "wait 2"},
    {"character", "press BottomBar/BtnCharacter", "wait 2"},
    {"draw", "press MainMenu/btnDraw", "wait-for 节日召唤 5"},
    {"battle", "press BottomBar/BtnFight", "wait 15"},
};

std::string Script(const fs::path& dir) {
    std::string script;
    for (std::size_t i = 0; i < std::size(kScreens); ++i) {
        const Screen& screen = kScreens[i];
        if (i > 0 && *kScreens[i - 1].open != '\0')
            script += "back\n";  // to the town
        if (*screen.open != '\0')
            script += std::string(screen.open) + "\n";
        script += std::string(screen.settle) + "\n";
        script += "ui-text " + (dir / (std::string("at-") + screen.name + ".txt")).string() + "\n";
        script += "wait 1\n";
    }
    return script;
}

// Where each screen's last frame is written as PNG (--pictures DIR), to compare renderers by.
fs::path& PicturesDir() {
    static fs::path dir;
    return dir;
}

double Percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void DrawFrames(benchmark::State& state, const char* screen) {
    platform::ui::UiSnapshot::Options options;
    options.Width = 720;
    options.Height = 1560;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(options.Width) * options.Height * 4);
    std::vector<double> frames, fills;
    platform::RgbaImage frame;
    for (auto _ : state) {
        const auto start = Clock::now();
        platform::ui::UiSnapshot::Render(options, frame);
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
    if (!PicturesDir().empty())
        platform::ui::UiSnapshot::WritePng(
            (PicturesDir() / (std::string(screen) + ".png")).string(), frame);
}

}  // namespace

int main(int argc, char** argv) {
    for (const Screen& screen : kScreens)
        benchmark::RegisterBenchmark((std::string("BM_Frame/") + screen.name).c_str(), DrawFrames,
                                     screen.name)
            ->UseManualTime()
            ->Iterations(120)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--pictures") {
            PicturesDir() = argv[i + 1];
            fs::create_directories(PicturesDir());
        }
    }

    const fs::path dir = fs::temp_directory_path() / "ulmarch-frame-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path scriptPath = dir / "frames.steps";
    std::ofstream(scriptPath) << Script(dir);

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
                 !fs::exists(dir / (std::string("at-") + kScreens[next].name + ".txt")))
                 return;
             benchmark::RunSpecifiedBenchmarks(
                 &reporter, std::string("^BM_Frame/") + kScreens[next].name + "/");
             ++next;
         }});
    const int code = Orvex::App::ClientRun::Run(options);
    benchmark::Shutdown();
    if (next < std::size(kScreens)) {
        std::fprintf(stderr, "frame_bench: the run never showed the %s\n", kScreens[next].name);
        return 1;
    }
    return code;
}
