// The store's faults against the server run as its own process: a file size limit it reaches and a
// full disk do not end it, every answer is true (a request answered as failed stored nothing, one
// answered as done is kept), and the exact resend of a stored change gets its kept answer.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AloneServer.h"
#include "net/Integrity.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

// Whether the server answered the signed post as done (200, Success true); any other answer, or
// none, is a refusal.
bool Done(int port, const std::string& token, int rpcId, const std::string& path,
          const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers{{"Token", token},
                             {"rpcId", std::to_string(rpcId)},
                             {"v", Orvex::Net::Integrity::ComputeText(body, token)}};
    auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
    return result && result->status == 200 &&
           result->body.find("\"Success\":true") != std::string::npos;
}

TEST(StoreFaultsTest, AFileSizeLimitFailsTheWritesPastItAndKeepsTheServer) {
    TempFolder folder;
    const std::vector<std::string> args{"--port",  "0",        "--socket-port", "0",
                                        "--state", "state.db", "--quiet"};
    std::string answered;
    std::string token;
    int refused = 0;
    {
        ServerProcess limited(folder, args, 0, 512 * 1024);
        ASSERT_TRUE(limited.WaitFor("stop with")) << limited.Err();
        auto player = LocalServerCalls::AtPort(limited.HttpPort());
        ASSERT_NE(player.SignInWithNewCharacter("file-limit", "Limit"), 0u);
        token = player.token;
        // Each mood rewrites the record and keeps its answer; the log reaches the limit within a
        // few dozen of them.
        for (int i = 0; i < 2000 && refused < 3; ++i) {
            const std::string mood = "mood " + std::to_string(i);
            if (Done(limited.HttpPort(), token, 1 + i % 60000, "/UlmarchGame/Friend/Get",
                     "act=9&param=" + httplib::detail::encode_query_param(mood)))
                answered = mood;
            else
                ++refused;
        }
        EXPECT_GT(refused, 0) << "the limit was never reached";
        // The exact resend of the last stored change is answered as it was, past the limit too.
        const int last = std::stoi(answered.substr(5));
        EXPECT_TRUE(Done(limited.HttpPort(), token, 1 + last % 60000, "/UlmarchGame/Friend/Get",
                         "act=9&param=" + httplib::detail::encode_query_param(answered)));
        // Still running (the limit's signal would have ended it), and answering.
        EXPECT_EQ(limited.Wait(std::chrono::milliseconds(200)), -1) << limited.Err();
        EXPECT_NE(player.Status("/UlmarchGame/Account/Get", {}), 0);
    }  // SIGKILL
    ASSERT_FALSE(answered.empty());
    std::filesystem::remove(folder / "stdout.txt");  // its start line names the new ports
    ServerProcess again(folder, args);
    ASSERT_TRUE(again.WaitFor("stop with")) << again.Err();
    auto after = LocalServerCalls::AtPort(again.HttpPort());
    after.token = token;
    const auto stored = AloneServer::Record(after).mood();
    EXPECT_EQ(stored, answered) << "an answered change was lost, or a refused one stored";
    EXPECT_EQ(again.Terminate(), 0);
}

// Fills the file system of `path` until a write fails for want of space.
void Fill(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
    }
    ::close(fd);
}

TEST(StoreFaultsTest, AFullDiskAnswersEveryRequestTrulyAndKeepsTheServer) {
    // The state on a small disk of its own: a memory file system mounted in the server's own
    // namespace, filled and emptied from here through the process's view of it.
    if (std::system("unshare -rm true > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no user namespace to mount a small disk in";
    TempFolder folder;
    std::filesystem::create_directory(folder / "disk");
    ServerProcess server(
        folder, {"--port", "0", "--socket-port", "0", "--state", "disk/state.db", "--quiet"}, 0, 0,
        {"unshare", "-rm", "sh", "-c", "mount -t tmpfs -o size=8m tmpfs disk && exec \"$@\"",
         "sh"});
    ASSERT_TRUE(server.WaitFor("stop with")) << server.Err();
    const std::filesystem::path disk = std::filesystem::path("/proc") /
                                       std::to_string(server.Pid()) / "root" /
                                       folder.Path().relative_path() / "disk";
    auto player = LocalServerCalls::AtPort(server.HttpPort());
    ASSERT_NE(player.SignInWithNewCharacter("full-disk", "Full"), 0u);
    const auto mood = [](int n) { return "mood " + std::to_string(n); };
    const auto post = [&](int n) {
        return Done(server.HttpPort(), player.token, n, "/UlmarchGame/Friend/Get",
                    "act=9&param=" + httplib::detail::encode_query_param(mood(n)));
    };
    ASSERT_TRUE(post(1));
    Fill(disk / "filler");
    int answered = 1;
    std::vector<int> refused;
    for (int n = 2; n < 2000 && refused.size() < 5; ++n) {
        if (post(n))
            answered = n;
        else
            refused.push_back(n);
    }
    ASSERT_FALSE(refused.empty()) << "the disk never filled";
    EXPECT_TRUE(post(answered)) << "the resend of a stored change was refused on the full disk";
    EXPECT_EQ(server.Wait(std::chrono::milliseconds(200)), -1) << server.Err();
    std::filesystem::remove(disk / "filler");
    EXPECT_EQ(AloneServer::Record(player).mood(), mood(answered))
        << "an answered change was lost, or a refused one stored";
    // With room again, the resend of a refused request is stored.
    EXPECT_TRUE(post(refused.back()));
    EXPECT_EQ(AloneServer::Record(player).mood(), mood(refused.back()));
    EXPECT_EQ(server.Terminate(), 0);
}

}  // namespace
}  // namespace devserver
