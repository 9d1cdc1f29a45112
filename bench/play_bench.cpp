// The mode driver's every line on one login (`--play all --sample-gear --fast` against the
// in-process server): each line timed from its entry to its finish line as they arrive, beside the
// same executable stepping its start menu for as many driven frames (the bare frame cost): game
// seconds per wall second of each mode, and their ratio to the bare frames.
#include <cstdio>
#include <filesystem>
#include <string>

#include "PlayClient.h"
#include "support/CheckoutPaths.h"

namespace {

namespace fs = std::filesystem;

BenchSupport::ClientRun Client(std::vector<std::string> args, const fs::path& data) {
    return BenchSupport::PlayClient(::TestSupport::ClientExe().c_str(), std::move(args), data);
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / "ulmarch-play-bench";
    fs::create_directories(dir);
    const BenchSupport::ClientRun all = Client(
        {"--auto-login", "--sample-gear", "--fast", "--seed", "7", "--play", "all"}, dir / "all");
    int failed = all.ok && !all.modes.empty() ? 0 : 1;
    if (failed != 0)
        std::printf("play all: the run failed after %zu modes\n", all.modes.size());
    for (const auto& [mode, play] : all.modes) {
        const int frames = static_cast<int>(play.game * 30);
        const BenchSupport::ClientRun bare =
            Client({"--fast", "--frames", std::to_string(frames > 0 ? frames : 1)}, dir / "menu");
        if (play.game <= 0 || play.wall <= 0 || !bare.ok) {
            std::printf("play %s: a run failed\n", mode.c_str());
            failed = 1;
            continue;
        }
        const double rate = play.game / play.wall;
        const double bareRate = play.game / bare.wall;
        std::printf("play %s: %.1f game s in %.3f wall s: %.0f game s per wall s\n", mode.c_str(),
                    play.game, play.wall, rate);
        std::printf(
            "play %s: bare frames %.0f game s per wall s; ratio %.3f (target: at least "
            "100 game s per wall s)\n",
            mode.c_str(), bareRate, rate / bareRate);
    }
    fs::remove_all(dir);
    return failed;
}
