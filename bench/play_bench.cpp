// The mode driver's every line on one login (`--play all --sample-gear --fast` against the
// in-process server): each line timed from its entry to its finish line as they arrive, beside the
// same executable stepping its start menu for as many driven frames (the bare frame cost): game
// seconds per wall second of each mode, and their ratio to the bare frames.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Played {
    double wall = -1;  // wall seconds from the driver's entry to its finish line
    double game = -1;  // the game seconds the driver reports
};

struct Run {
    bool ok = false;                                    // exited 0
    double wall = -1;                                   // the whole run
    std::vector<std::pair<std::string, Played>> modes;  // in the order played
};

// One run of the client on a fresh data folder; standard output is read as it is written, so the
// driver's entry and finish lines are timed as they arrive.
Run Client(std::vector<std::string> args, const fs::path& data) {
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
    const std::string entering = ": entering";
    const std::string finished = ": finished after ";
    Clock::time_point enteredAt = start;
    bool entered = false;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        for (auto eol = text.find('\n'); eol != std::string::npos; eol = text.find('\n')) {
            const std::string line = text.substr(0, eol);
            text.erase(0, eol + 1);
            // "play MODE: entering", "play MODE: finished after S s of game time"
            const auto play = line.find("play ");
            if (play == std::string::npos)
                continue;
            const auto colon = line.find(": ", play);
            if (colon == std::string::npos)
                continue;
            const std::string mode = line.substr(play + 5, colon - play - 5);
            if (line.compare(colon, entering.size(), entering) == 0) {
                enteredAt = Clock::now();
                entered = true;
            } else if (entered && line.compare(colon, finished.size(), finished) == 0) {
                Played played;
                played.wall = std::chrono::duration<double>(Clock::now() - enteredAt).count();
                played.game = std::stod(line.substr(colon + finished.size()));
                run.modes.emplace_back(mode, played);
                entered = false;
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
    const Run all = Client(
        {"--auto-login", "--sample-gear", "--fast", "--seed", "7", "--play", "all"}, dir / "all");
    int failed = all.ok && !all.modes.empty() ? 0 : 1;
    if (failed != 0)
        std::printf("play all: the run failed after %zu modes\n", all.modes.size());
    for (const auto& [mode, play] : all.modes) {
        const int frames = static_cast<int>(play.game * 30);
        const Run bare =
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
