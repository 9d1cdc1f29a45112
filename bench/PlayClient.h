// The client executable run by a benchmark on a fresh data folder, its mode driver's lines timed as
// they arrive: its standard output is a terminal, so each line is written when it is logged (on a
// pipe the whole output would come in a few blocks and every line of a block at one instant).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace BenchSupport {

struct PlayedMode {
    double wall = -1;  // wall seconds from the driver's entry to its finish line
    double game = -1;  // the game seconds the driver reports
};

struct ClientRun {
    bool ok = false;                                        // exited 0
    double wall = -1;                                       // the whole run
    std::vector<std::pair<std::string, PlayedMode>> modes;  // in the order played
};

// The client's command line on a fresh data folder (removed first): `argv` points into `all`.
struct ClientCommand {
    ClientCommand(const char* exe, std::vector<std::string> args,
                  const std::filesystem::path& data) {
        std::filesystem::remove_all(data);
        all.push_back(exe);
        all.insert(all.end(), args.begin(), args.end());
        all.insert(all.end(), {"--data-dir", data.string()});
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
    }
    ClientCommand(const ClientCommand&) = delete;
    ClientCommand& operator=(const ClientCommand&) = delete;
    std::vector<std::string> all;
    std::vector<char*> argv;
};

inline ClientRun PlayClient(const char* exe, std::vector<std::string> args,
                            const std::filesystem::path& data) {
    using Clock = std::chrono::steady_clock;
    ClientCommand command(exe, std::move(args), data);
    std::vector<char*>& argv = command.argv;
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
        if (terminal >= 0)
            ::close(terminal);
        return {};
    }
    ::fcntl(terminal, F_SETFD, FD_CLOEXEC);
    const std::string side = ::ptsname(terminal);
    // Held open here as well, so the terminal stays readable until the client's exit is seen.
    const int held = ::open(side.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, held, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc =
        held < 0 ? -1 : ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ClientRun run;
    const std::string entering = ": entering";
    const std::string finished = ": finished after ";
    Clock::time_point enteredAt = start;
    bool entered = false;
    std::string text;
    char buffer[4096];
    int status = 0;
    bool exited = rc != 0;
    while (true) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, exited ? 0 : 100) <= 0) {
            if (exited)
                break;  // drained after the exit
            exited = ::waitpid(pid, &status, WNOHANG) == pid;
            continue;
        }
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        // The terminal ends its lines with "\r\n".
        for (auto eol = text.find('\n'); eol != std::string::npos; eol = text.find('\n')) {
            std::string line = text.substr(0, eol);
            text.erase(0, eol + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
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
                PlayedMode played;
                played.wall = std::chrono::duration<double>(Clock::now() - enteredAt).count();
                played.game = std::stod(line.substr(colon + finished.size()));
                run.modes.emplace_back(mode, played);
                entered = false;
            }
        }
    }
    if (held >= 0)
        ::close(held);
    ::close(terminal);
    run.ok = rc == 0 && exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

}  // namespace BenchSupport
