// The tower's first floor (`--play tower`: floor 1 to 2, two waves) and the trial's ten rooms
// (`--play trial`), each driven by `--fast` against the in-process server and timed from the
// driver's entry to its finish line, beside the bare frame cost of its map in the same run: the
// map alone in a fresh engine, stepped for as many frames. Prints game seconds per wall second of
// each (medians of three) and their ratio; the modes' target is at least 100 game s per wall s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MapAsset.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRepeats = 3;
constexpr float kFrame = 1.0f / 30;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall seconds of `frames` engine steps with only the map `name` loaded.
double BareMapSeconds(const std::string& name, int frames) {
    auto& engine = platform::Engine::Instance();
    engine.Reset();
    platform::MapAsset::Load("Maps/" + name)->Instantiate();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        engine.Step(kFrame);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine.Reset();
    return wall;
}

// The mode's line `mode`, played on its map `map`; false when a run failed.
bool Measure(const std::string& mode, const std::string& map, const fs::path& dir) {
    std::vector<double> walls;
    double game = -1;
    for (int i = 0; i < kRepeats; ++i) {
        const BenchSupport::ClientRun run = BenchSupport::PlayClient(
            ::TestSupport::ClientExe().c_str(),
            {"--auto-login", "--sample-gear", "--fast", "--seed", "7", "--play", mode}, dir / mode);
        const auto played = std::find_if(run.modes.begin(), run.modes.end(),
                                         [&](const auto& entry) { return entry.first == mode; });
        if (!run.ok || played == run.modes.end() || played->second.wall <= 0 ||
            played->second.game <= 0) {
            std::printf("play %s: the run failed\n", mode.c_str());
            return false;
        }
        walls.push_back(played->second.wall);
        game = played->second.game;
    }
    const int frames = static_cast<int>(game * 30);
    std::vector<double> bare;
    for (int i = 0; i < kRepeats; ++i)
        bare.push_back(BareMapSeconds(map, frames));
    const double rate = game / Median(walls);
    const double bareRate = game / Median(bare);
    std::printf(
        "play %s: %.1f game s in %.3f wall s: %.0f game s per wall s (target: at least 100)\n",
        mode.c_str(), game, Median(walls), rate);
    std::printf("play %s: %s bare, %d frames: %.0f game s per wall s; ratio %.4f\n", mode.c_str(),
                map.c_str(), frames, bareRate, rate / bareRate);
    return true;
}

}  // namespace

int main() {
    platform::Paths::SetDataPath(fs::path(::TestSupport::SourceDir()) / "assets");
    const fs::path dir = fs::temp_directory_path() / "ulmarch-tower-trial-bench";
    fs::create_directories(dir);
    // The sample tower's first two floors share the forest map; the trial has its own.
    bool ok = Measure("tower", "Map_Forest", dir);
    ok = Measure("trial", "Map_Trial", dir) && ok;
    fs::remove_all(dir);
    return ok ? 0 : 1;
}
