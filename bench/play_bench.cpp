// The mode driver's runs on driven game time (`--play main --fast`: floor 1 to 2; `--play
// bossfight --fast`, the duel, the single boss, the solo raid, the activity challenge, the hunt and
// the treasure map) against the in-process server, each less a login-only run, beside the same
// executable stepping its start menu for as many driven frames (the bare frame cost): game seconds
// per wall second of each mode, and their ratio to the bare frames.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    bool ok = false;     // exited 0
    double wall = -1;    // the whole run
    double played = -1;  // wall seconds from the driver's entry to its finish line
    double game = -1;    // the game seconds the driver reports
};

// One run of the client on a fresh data folder; standard output is read as it is written, so the
// driver's entry and finish lines are timed as they arrive.
Run Client(std::vector<std::string> args, const fs::path& data, const std::string& mode) {
    fs::remove_all(data);
    std::vector<std::string> all{ULMARCH_EXE};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--data-dir", data.string()});
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 01, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    Run run;
    const std::string entering = "play " + mode + ": entering";
    const std::string finished = "play " + mode + ": finished after ";
    std::optional<Clock::time_point> entered;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        for (auto eol = text.find('\n'); eol != std::string::npos; eol = text.find('\n')) {
            const std::string line = text.substr(0, eol);
            text.erase(0, eol + 1);
            if (!entered && line.find(entering) != std::string::npos)
                entered = Clock::now();
            const auto at = line.find(finished);
            if (entered && at != std::string::npos) {
                run.played = std::chrono::duration<double>(Clock::now() - *entered).count();
                run.game = std::stod(line.substr(at + finished.size()));
            }
        }
    }
    ::close(out[0]);
    int status = 0;
    run.ok = rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
             WEXITSTATUS(status) == 0;
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / "ulmarch-play-bench";
    fs::create_directories(dir);
    int failed = 0;
    for (const char* mode : {"main", "bossfight", "duel", "singleboss", "raid-solo", "activity",
                             "hunt", "searchmap"}) {
        const Run play =
            Client({"--auto-login", "--sample-gear", "--fast", "--seed", "7", "--play", mode},
                   dir / mode, mode);
        const int frames = static_cast<int>(play.game * 30);
        const Run bare = Client({"--fast", "--frames", std::to_string(frames > 0 ? frames : 1)},
                                dir / "menu", mode);
        if (!play.ok || play.game <= 0 || play.played <= 0 || !bare.ok) {
            std::printf("play %s: a run failed\n", mode);
            failed = 1;
            continue;
        }
        const double rate = play.game / play.played;
        const double bareRate = play.game / bare.wall;
        std::printf("play %s: %.0f game s per wall s (%.1f game s in %.3f wall s)\n", mode, rate,
                    play.game, play.played);
        std::printf(
            "play %s: bare frames %.0f game s per wall s; ratio %.3f (target: at least "
            "100 game s per wall s)\n",
            mode, bareRate, rate / bareRate);
    }
    fs::remove_all(dir);
    return failed;
}
