// Ten minutes of game time of the main battle after the auto-login (Map_Forest, sample waves, the
// sample team), driven by `--fast` against the in-process server, beside the same executable
// stepping its start menu for as many driven frames: game seconds per wall second for each, and their
// ratio. The login's own cost is taken out with a short driven run of the same kind. The battle runs
// on a returning player's data folder, where the settings store already exists (ReturningDevice.h);
// the same runs on a new install's empty folder are printed beside.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "PlayClient.h"
#include "ReturningDevice.h"
#include "support/CheckoutPaths.h"

namespace {

namespace fs = std::filesystem;

// Wall seconds of one run of the client on a fresh data folder (a copy of `device` when it is given),
// its output discarded; negative when it did not exit 0.
double WallSeconds(std::vector<std::string> args, const fs::path& data,
                   const BenchSupport::ReturningDevice* device = nullptr) {
    BenchSupport::ClientCommand command(::TestSupport::ClientExe().c_str(), std::move(args), data);
    if (device != nullptr)
        device->CopyTo(data);
    std::vector<char*>& argv = command.argv;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 01, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 01, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / "ulmarch-battle-flow-bench";
    constexpr double kShort = 30, kLong = 630;  // game seconds; the difference is ten minutes
    const auto battle = [&](double seconds, const fs::path& data,
                            const BenchSupport::ReturningDevice* device) {
        return WallSeconds({"--auto-login", "--sample-gear", "--fast", "--no-follow", "--seed", "7",
                            "--seconds", std::to_string(static_cast<int>(seconds))},
                           data, device);
    };
    const BenchSupport::ReturningDevice device(
        dir / "device", [&](const fs::path& first) { battle(kShort, first, nullptr); });
    if (!device.Made()) {
        std::printf("battle_flow: the returning player's settings store was not made\n");
        return 1;
    }
    const double shortRun = battle(kShort, dir / "battle", &device);
    const double longRun = battle(kLong, dir / "battle", &device);
    const double freshShort = battle(kShort, dir / "battle", nullptr);
    const double freshLong = battle(kLong, dir / "battle", nullptr);
    const int frames = static_cast<int>((kLong - kShort) * 30);
    const double menu = WallSeconds({"--fast", "--frames", std::to_string(frames)}, dir / "menu");
    fs::remove_all(dir);
    if (shortRun < 0 || longRun < 0 || menu < 0 || longRun <= shortRun) {
        std::printf("battle_flow: a run failed (short %.2f s, long %.2f s, menu %.2f s)\n",
                    shortRun, longRun, menu);
        return 1;
    }
    const double gameSeconds = kLong - kShort;
    const double battleRate = gameSeconds / (longRun - shortRun);
    const double menuRate = gameSeconds / menu;
    std::printf("battle_flow: main battle %.0f game s per wall s (%.0f game s in %.2f wall s)\n",
                battleRate, gameSeconds, longRun - shortRun);
    if (freshShort > 0 && freshLong > freshShort)
        std::printf("battle_flow: on a new install's folder %.0f game s per wall s\n",
                    gameSeconds / (freshLong - freshShort));
    std::printf("battle_flow: start menu alone %.0f game s per wall s\n", menuRate);
    std::printf(
        "battle_flow: ratio battle / menu alone %.3f (target: at least 100 game s per wall s)\n",
        battleRate / menuRate);
    return 0;
}
