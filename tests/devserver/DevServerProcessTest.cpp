// The ulmarch-devserver executable as a user runs it: what it refuses to start on, with which exit
// code and message, and what it still prints when asked to be quiet.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "devserver/state/DevState.h"
#include "net/RPCCmd.h"
#include "platform/io/Files.h"
#include "support/CheckoutPaths.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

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

// "Where is X served" in one step: each path with the file that registers it, and every file named
// really serves the operation (a listing built from the wrong macro argument or a stale name would
// point elsewhere).
TEST(DevServerProcess, ListEndpointsNamesTheFileServingEachPath) {
    TempFolder folder;
    ServerProcess server(folder, {"--list-endpoints"});
    ASSERT_EQ(server.Wait(), 0) << server.Err();
    std::istringstream lines(server.Out());
    std::map<std::string, std::string> files, commands;
    for (std::string path, file; lines >> path >> file;)
        (path.starts_with("socket:") ? commands : files)[path] = file;
    EXPECT_EQ(files["/UlmarchGame/Friend/Get"], "tools/devserver/social/FriendEndpoints.cpp");
    EXPECT_EQ(files["/UlmarchGame/PVP/InviteEncounter"],
              "tools/devserver/social/EncounterEndpoints.cpp");
    EXPECT_EQ(files["/UlmarchCenter/ChannelBase/Auth2"], "tools/devserver/center/CenterAuth.cpp");
    EXPECT_GT(files.size(), 200u);
    for (const auto& [path, file] : files) {
        SCOPED_TRACE(path);
        const auto text = platform::Files::TryReadAllText(TestSupport::SourceDir() + "/" + file);
        ASSERT_TRUE(text.has_value()) << file;
        const auto operation = path.find('/', path.find('/', 1) + 1);
        const std::string contract =
            path.substr(path.find('/', 1) + 1, operation - path.find('/', 1) - 1);
        EXPECT_NE(text->find('"' + contract + '"'), std::string::npos) << file;
        EXPECT_NE(text->find('"' + path.substr(operation + 1) + '"'), std::string::npos) << file;
    }
    // The socket commands too, each named as the client numbers it, in the file that adds it.
    EXPECT_EQ(commands["socket:" +
                       std::to_string(static_cast<int>(Orvex::Net::RPCCmd::GetFloorTimeRank)) +
                       ":GetFloorTimeRank"],
              "tools/devserver/modes/FloorRanks.cpp");
    EXPECT_EQ(
        commands["socket:" + std::to_string(static_cast<int>(Orvex::Net::RPCCmd::CaptureLog)) +
                 ":CaptureLog"],
        "tools/devserver/socket/SocketCommands.cpp");
    EXPECT_GT(commands.size(), 10u);
    for (const auto& [command, file] : commands) {
        SCOPED_TRACE(command);
        const auto text = platform::Files::TryReadAllText(TestSupport::SourceDir() + "/" + file);
        ASSERT_TRUE(text.has_value()) << file;
        EXPECT_NE(text->find("RPCCmd::" + command.substr(command.rfind(':') + 1)),
                  std::string::npos)
            << file;
    }
}

}  // namespace
}  // namespace devserver
