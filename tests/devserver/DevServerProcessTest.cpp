// The ulmarch-devserver executable as a user runs it: what it refuses to start on, with which exit
// code and message, and what it still prints when asked to be quiet.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../platform/io/TempFolder.h"
#include "devserver/state/DevState.h"

namespace devserver {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One run of the executable in `folder`, its output going to files there.
class ServerProcess {
public:
    ServerProcess(const TempFolder& folder, std::vector<std::string> args, rlim_t maxFiles = 0)
        : _out(folder / "stdout.txt"), _err(folder / "stderr.txt") {
        args.insert(args.begin(), ULMARCH_DEVSERVER_EXE);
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
            ::execv(argv[0], argv.data());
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
    int HttpPort() const {
        const std::string out = Out();
        const std::string prefix = "http://127.0.0.1:";
        const auto at = out.find(prefix);
        return at == std::string::npos ? 0 : std::stoi(out.substr(at + prefix.size()));
    }

private:
    fs::path _out, _err;
    pid_t _pid = -1;
    bool _exited = false;
    int _code = -1;
};

int ConnectTo(int port) {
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

// A listening loopback socket, so its port is taken.
struct BusyPort {
    BusyPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 1);
        socklen_t size = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~BusyPort() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

// A state file with rows on many pages, whose last page is then garbled. Opening it and preparing
// the schema read only the first page, so without a check the server would run on it.
void WriteGarbledState(const fs::path& path) {
    {
        DevState state(path.string());
        state.Transaction([&] {
            for (int i = 0; i < 400; ++i)
                state.AddCharacter(state.FindOrCreateAccount("p" + std::to_string(i), "local"), 1,
                                   std::string(100, 'n'));
        });
    }
    const auto size = fs::file_size(path);
    ASSERT_GT(size, 8u * 4096u);
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(size - 4096));
    const std::string garbage(64, '\xff');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// Opens the file as any program would and prepares a table; true when nothing complained.
bool UsableWithoutACheck(const fs::path& path) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
                  SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

TEST(DevServerProcess, ADamagedStateFileIsRefusedNamingItAndLeftUnchanged) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"not a database",
         [](const fs::path& path) {
             std::ofstream(path, std::ios::binary) << std::string(10000, 'x');
         }},
        {"a garbled page only integrity checks find",
         [](const fs::path& path) {
             WriteGarbledState(path);
             EXPECT_TRUE(UsableWithoutACheck(path));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path state = folder / "state.db";
        c.damage(state);
        const std::string before = ReadFile(state);

        try {
            DevState opened(state.string());
            ADD_FAILURE() << "opened a damaged state file";
        } catch (const StateFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(state.string() + ": ", 0), 0u) << e.what();
        }
        ServerProcess server(folder,
                             {"--port", "0", "--socket-port", "0", "--state", state.string()});
        EXPECT_EQ(server.Wait(), 1);
        EXPECT_NE(server.Err().find(state.string() + ": "), std::string::npos) << server.Err();
        EXPECT_EQ(ReadFile(state), before);
        EXPECT_FALSE(fs::exists(state.string() + "-journal"));
    }
}

TEST(DevServerProcess, StartUpAndErrorsAsAUserMeetsThem) {
    BusyPort busy;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        rlim_t maxFiles;
        // Runs against the started server; returns what it must find on stderr.
        std::function<std::string(ServerProcess&, const TempFolder&)> check;
    } cases[] = {
        {"a busy socket port is named",
         {"--port", "0", "--socket-port", std::to_string(busy.port), "--state", ":memory:"},
         0,
         [&](ServerProcess& server, const TempFolder&) {
             EXPECT_EQ(server.Wait(), 1);
             return "127.0.0.1:" + std::to_string(busy.port);
         }},
        {"a state file without a folder goes in the working folder",
         {"--port", "0", "--socket-port", "0", "--state", "fresh.db"},
         0,
         [](ServerProcess& server, const TempFolder& folder) {
             EXPECT_TRUE(server.WaitFor("stop with")) << server.Err();
             EXPECT_TRUE(fs::exists(folder / "fresh.db"));
             EXPECT_EQ(server.Terminate(), 0);
             return std::string();
         }},
        {"quiet still prints that accepting fails",
         {"--port", "0", "--socket-port", "0", "--state", ":memory:", "--quiet"},
         64,
         [](ServerProcess& server, const TempFolder&) {
             EXPECT_TRUE(server.WaitFor("stop with")) << server.Err();
             std::vector<int> flood;
             for (int i = 0; i < 80 && server.Err().find("accept failed") == std::string::npos;
                  ++i) {
                 if (const int fd = ConnectTo(server.HttpPort()); fd >= 0)
                     flood.push_back(fd);
             }
             EXPECT_TRUE(server.WaitFor("accept failed", true, 5s));
             for (int fd : flood)
                 ::close(fd);
             EXPECT_EQ(server.Terminate(), 0);
             return std::string("accept failed");
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
#if defined(__SANITIZE_ADDRESS__)
        // Out of descriptors, the sanitizer runtime fails its own checks (they open pipes) and ends
        // the process; that says nothing about the server.
        if (c.maxFiles != 0)
            continue;
#endif
        TempFolder folder;
        ServerProcess server(folder, c.args, c.maxFiles);
        const std::string expected = c.check(server, folder);
        EXPECT_NE(server.Err().find(expected), std::string::npos) << server.Err();
    }
}

}  // namespace
}  // namespace devserver
