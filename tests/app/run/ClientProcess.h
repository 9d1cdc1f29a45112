// The client executable run as a child process with its standard output and error captured: lines can
// be awaited as they are written, signals sent, and the exit code read. Every wait has a deadline, so
// a client that hangs fails the test instead of stalling it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/CheckoutPaths.h"

extern char** environ;

namespace Orvex::App::test {

class ClientProcess {
public:
    explicit ClientProcess(const std::vector<std::string>& args) {
        int out[2], err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<std::string> all{::TestSupport::ClientExe()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
        if (rc != 0)
            throw std::runtime_error("cannot start " + all[0] + ": " + std::strerror(rc));
    }
    ~ClientProcess() {
        if (!status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    // Reads until standard output holds `text` or the deadline passes; whether it does.
    bool WaitForOutput(std::string_view text, double seconds) {
        const auto until = Deadline(seconds);
        while (Out.find(text) == std::string::npos) {
            if (!ReadSome(until))
                return Out.find(text) != std::string::npos;
        }
        return true;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // Reads everything until the process ends, at most `seconds`; its exit code, or none when it
    // did not end in time (it is killed then) or ended by a signal.
    std::optional<int> Finish(double seconds) {
        const auto until = Deadline(seconds);
        while (ReadSome(until)) {
        }
        int status = 0;
        pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        while (ended == 0 && Clock::now() < until) {  // the pipes close just before the exit
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ended = ::waitpid(pid_, &status, WNOHANG);
        }
        if (ended != pid_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            status_ = status;
            return std::nullopt;
        }
        status_ = status;
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }
    // The lines of standard output that begin with `prefix`.
    std::vector<std::string> Lines(std::string_view prefix) const {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < Out.size()) {
            std::size_t end = Out.find('\n', start);
            if (end == std::string::npos)
                end = Out.size();
            if (Out.compare(start, prefix.size(), prefix) == 0)
                lines.push_back(Out.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    std::string Out, Err;

private:
    using Clock = std::chrono::steady_clock;
    static Clock::time_point Deadline(double seconds) {
        return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    }
    // One read of whatever either pipe holds; false once both are closed or the deadline passed.
    bool ReadSome(Clock::time_point until) {
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        const int open = (outOpen_ ? 1 : 0) + (errOpen_ ? 1 : 0);
        if (open == 0)
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return false;
        if (!outOpen_)
            fds[0].fd = -1;
        if (!errOpen_)
            fds[1].fd = -1;
        if (::poll(fds, 2, static_cast<int>(left)) <= 0)
            return false;
        Drain(fds[0], out_, outOpen_, Out);
        Drain(fds[1], err_, errOpen_, Err);
        return true;
    }
    static void Drain(const pollfd& fd, int from, bool& open, std::string& into) {
        if (fd.fd < 0 || fd.revents == 0)
            return;
        char buffer[4096];
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n <= 0)
            open = false;
        else
            into.append(buffer, static_cast<std::size_t>(n));
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    bool outOpen_ = true, errOpen_ = true;
    std::optional<int> status_;
};

// A fresh folder of the test's own under the temporary directory, removed at the end.
class RunFolderTest : public ::testing::Test {
protected:
    explicit RunFolderTest(std::string prefix) : _prefix(std::move(prefix)) {}
    void SetUp() override {
        Dir = std::filesystem::temp_directory_path() /
              (_prefix + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path Dir;

private:
    std::string _prefix;
};

}  // namespace Orvex::App::test
