// One request, one effect on the server run as its own process: a request whose write committed
// and whose answer was lost is answered from the state after a crash, every answered commit
// outlives a kill, and a player's socket resends keep their window whatever other players send.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "AloneServer.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "RawSocket.h"
#include "net/Integrity.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

// A signed post with the rpc id given, as a client's resend sends it again.
std::string PostAs(int port, const std::string& token, int rpcId, const std::string& path,
                   const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers{{"Token", token},
                             {"rpcId", std::to_string(rpcId)},
                             {"v", Orvex::Net::Integrity::ComputeText(body, token)}};
    auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
    return result && result->status == 200 ? result->body : "no answer";
}

TEST(ResendProcessTest, AResendAfterACrashIsAnsweredFromTheStateNotChargedAgain) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    LocalServerCalls player = server.NewPlayer("resend-crash");
    ASSERT_TRUE(player.Post<Orvex::Message::CommonMsg>("/UlmarchCenter/Rebate/PublicBetaRebate", {})
                    .success());
    const std::int64_t diamonds = AloneServer::Record(player).diamond();
    const std::string bought = PostAs(server.process->HttpPort(), player.token, 900,
                                      "/UlmarchGame/SuperMarket/BuyGold", "type=0");
    ASSERT_NE(bought.find("\"Success\":true"), std::string::npos) << bought;

    // Killed at once after the write (its answer as good as lost), then started on the same state.
    server.process.reset();  // SIGKILL
    std::filesystem::remove(server.folder / "stdout.txt");
    ServerProcess again(server.folder,
                        {"--port", "0", "--socket-port", "0", "--state", "state.db"});
    ASSERT_TRUE(again.WaitFor("stop with")) << again.Err();
    EXPECT_EQ(
        PostAs(again.HttpPort(), player.token, 900, "/UlmarchGame/SuperMarket/BuyGold", "type=0"),
        bought);
    auto after = LocalServerCalls::AtPort(again.HttpPort());
    after.token = player.token;
    EXPECT_EQ(AloneServer::Record(after).diamond(), diamonds - 60);
    EXPECT_EQ(again.Terminate(), 0);
}

// Commits are written to the log but not synced one by one: a server killed right after answering
// keeps every commit it answered, here several on one kept connection.
TEST(ResendProcessTest, EveryAnsweredCommitOutlivesAKill) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    LocalServerCalls player = server.NewPlayer("kill-after-commits");
    ASSERT_TRUE(player.Post<Orvex::Message::CommonMsg>("/UlmarchCenter/Rebate/PublicBetaRebate", {})
                    .success());
    const std::int64_t diamonds = AloneServer::Record(player).diamond();
    httplib::Client client("127.0.0.1", server.process->HttpPort());
    client.set_keep_alive(true);
    for (int rpcId = 901; rpcId <= 903; ++rpcId) {
        const std::string body = "type=0";
        auto result = client.Post("/UlmarchGame/SuperMarket/BuyGold",
                                  {{"Token", player.token},
                                   {"rpcId", std::to_string(rpcId)},
                                   {"v", Orvex::Net::Integrity::ComputeText(body, player.token)}},
                                  body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result && result->status == 200);
        ASSERT_NE(result->body.find("\"Success\":true"), std::string::npos) << result->body;
        EXPECT_NE(result->get_header_value("Connection"), "close");  // the connection is kept
    }
    const Orvex::Data::CharacterDataProto answered = AloneServer::Record(player);
    EXPECT_LT(answered.diamond(), diamonds);

    server.process.reset();  // SIGKILL
    std::filesystem::remove(server.folder / "stdout.txt");
    ServerProcess again(server.folder,
                        {"--port", "0", "--socket-port", "0", "--state", "state.db"});
    ASSERT_TRUE(again.WaitFor("stop with")) << again.Err();
    auto after = LocalServerCalls::AtPort(again.HttpPort());
    after.token = player.token;
    const Orvex::Data::CharacterDataProto kept = AloneServer::Record(after);
    EXPECT_EQ(kept.diamond(), answered.diamond());
    EXPECT_EQ(kept.gold(), answered.gold());
    EXPECT_EQ(again.Terminate(), 0);
}

// Players writing at once have their commits written together: each answer still waits for its
// own, so a kill right after the last answer loses none of them.
TEST(ResendProcessTest, CommitsOfPlayersWritingAtOnceOutliveAKill) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    constexpr int kPlayers = 6;
    constexpr int kBuys = 12;
    std::vector<LocalServerCalls> players;
    std::vector<std::int64_t> before;
    for (int p = 0; p < kPlayers; ++p) {
        players.push_back(server.NewPlayer("at-once-" + std::to_string(p)));
        ASSERT_TRUE(
            players.back()
                .Post<Orvex::Message::CommonMsg>("/UlmarchCenter/Rebate/PublicBetaRebate", {})
                .success());
        before.push_back(AloneServer::Record(players.back()).diamond());
    }
    const int port = server.process->HttpPort();
    std::vector<int> bought(kPlayers, 0);
    std::vector<std::thread> threads;
    for (int p = 0; p < kPlayers; ++p) {
        threads.emplace_back([&, p] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            for (int rpcId = 1001; rpcId < 1001 + kBuys; ++rpcId) {
                const std::string body = "type=0";
                const std::string& token = players[static_cast<std::size_t>(p)].token;
                auto result = client.Post("/UlmarchGame/SuperMarket/BuyGold",
                                          {{"Token", token},
                                           {"rpcId", std::to_string(rpcId)},
                                           {"v", Orvex::Net::Integrity::ComputeText(body, token)}},
                                          body, "application/x-www-form-urlencoded");
                if (result && result->status == 200 &&
                    result->body.find("\"Success\":true") != std::string::npos)
                    ++bought[static_cast<std::size_t>(p)];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    server.process.reset();  // SIGKILL, nothing read in between
    std::filesystem::remove(server.folder / "stdout.txt");
    ServerProcess again(server.folder,
                        {"--port", "0", "--socket-port", "0", "--state", "state.db"});
    ASSERT_TRUE(again.WaitFor("stop with")) << again.Err();
    for (int p = 0; p < kPlayers; ++p) {
        EXPECT_GT(bought[static_cast<std::size_t>(p)], 0);
        auto after = LocalServerCalls::AtPort(again.HttpPort());
        after.token = players[static_cast<std::size_t>(p)].token;
        EXPECT_EQ(AloneServer::Record(after).diamond(),
                  before[static_cast<std::size_t>(p)] - 60 * bought[static_cast<std::size_t>(p)])
            << "player " << p;
    }
    EXPECT_EQ(again.Terminate(), 0);
}

TEST(ResendProcessTest, ASocketResendKeepsItsWindowWhateverOtherPlayersSend) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    LocalServerCalls ann = server.NewPlayer("socket-ann");
    LocalServerCalls bob = server.NewPlayer("socket-bob");
    RawSocket annSocket(server.process->SocketPort()), bobSocket(server.process->SocketPort());
    ASSERT_TRUE(annSocket.LogIn(ann.token));
    ASSERT_TRUE(bobSocket.LogIn(bob.token));
    Orvex::Message::GroupRoomActionMsg create;
    create.set_mapid(65536 + 2 * 256);
    annSocket.Send(45, 3, create.SerializeAsString());
    const auto room = annSocket.NextReply();
    ASSERT_TRUE(room && !room->empty());
    // Bob's hundred requests, each a new one of his own.
    for (int i = 1; i <= 100; ++i) {
        bobSocket.Send(40, static_cast<std::uint8_t>(i), "");
        ASSERT_TRUE(bobSocket.NextReply());
    }
    // Ann's resend of her creation gets its first answer: run again, it would find her room and
    // answer nothing.
    annSocket.Send(45, 3, create.SerializeAsString());
    EXPECT_EQ(annSocket.NextReply(), room);
    EXPECT_EQ(server.process->Terminate(), 0);
}

}  // namespace
}  // namespace devserver
