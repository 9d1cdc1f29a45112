// The ulmarch-devserver executable run as a child process in a folder of its own, its output going
// to files there: its exit code, the lines it prints and the ports it reports.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../platform/io/TempFolder.h"
#include "support/CheckoutPaths.h"

namespace devserver {

using namespace std::chrono_literals;

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One run of the executable in `folder`, its output going to files there.
class ServerProcess {
public:
    // `maxFiles`, `maxFileBytes`: the child's limits of open files and of a file's size (0: as
    // the parent's).
    // `launcher`: a command the executable is run through (its path and arguments follow).
    ServerProcess(const TempFolder& folder, std::vector<std::string> args, rlim_t maxFiles = 0,
                  rlim_t maxFileBytes = 0, std::vector<std::string> launcher = {})
        : _out(folder / "stdout.txt"), _err(folder / "stderr.txt") {
        args.insert(args.begin(), ::TestSupport::DevServerExe());
        args.insert(args.begin(), launcher.begin(), launcher.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        _pid = ::fork();
        if (_pid == 0) {
            const int out = ::open(_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || err < 0 || ::chdir(folder.Path().c_str()) != 0)
                ::_exit(127);
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (maxFiles != 0) {
                const rlimit limit{maxFiles, maxFiles};
                ::setrlimit(RLIMIT_NOFILE, &limit);
            }
            if (maxFileBytes != 0) {
                const rlimit limit{maxFileBytes, maxFileBytes};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~ServerProcess() {
        if (_pid > 0 && !_exited) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }

    // The exit code, or -1 when it did not exit in time.
    int Wait(std::chrono::milliseconds limit = 20s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!_exited && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _exited = true;
                _code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        return _exited ? _code : -1;
    }
    // Waits until `text` is on stdout (or stderr when `onErr`), or the process ends.
    bool WaitFor(const std::string& text, bool onErr = false,
                 std::chrono::milliseconds limit = 20s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if ((onErr ? Err() : Out()).find(text) != std::string::npos)
                return true;
            int status = 0;
            if (!_exited && ::waitpid(_pid, &status, WNOHANG) == _pid) {
                _exited = true;
                _code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (_exited)
                return (onErr ? Err() : Out()).find(text) != std::string::npos;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    int Terminate() {
        ::kill(_pid, SIGTERM);
        return Wait();
    }
    std::string Out() const { return ReadFile(_out); }
    std::string Err() const { return ReadFile(_err); }
    // The HTTP port from the start-up lines ("account centre http://127.0.0.1:<port>/...").
    int HttpPort() const { return PortAfter("http://127.0.0.1:"); }
    pid_t Pid() const { return _pid; }
    // The socket port from the start-up lines ("socket         127.0.0.1:<port>").
    int SocketPort() const { return PortAfter("socket         127.0.0.1:"); }

private:
    int PortAfter(const std::string& prefix) const {
        const std::string out = Out();
        const auto at = out.find(prefix);
        return at == std::string::npos ? 0 : std::stoi(out.substr(at + prefix.size()));
    }

    std::filesystem::path _out, _err;
    pid_t _pid = -1;
    bool _exited = false;
    int _code = -1;
};

inline int ConnectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace devserver
