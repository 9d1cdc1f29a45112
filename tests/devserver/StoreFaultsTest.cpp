// The store's faults against the server run as its own process: a file size limit it reaches does
// not end it, and what it answered as stored before and after is kept.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <string>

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
    EXPECT_GE(std::stoi(stored.substr(5)), std::stoi(answered.substr(5)))
        << "an answered write was lost";
    EXPECT_EQ(again.Terminate(), 0);
}

}  // namespace
}  // namespace devserver
