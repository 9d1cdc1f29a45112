// What a player leaves in the server is bounded in all, the oldest going first: sign-in tokens
// per account, request bodies read at once (charged as they arrive, the slowest sender making way), and the texts
// players store over every player.
#include <gtest/gtest.h>
#include <httplib.h>

#include <poll.h>

#include <string>
#include <thread>
#include <vector>

#include "AloneServer.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "devserver/state/KeptTexts.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

TEST(GrowthBoundsTest, AnAccountKeepsItsNewestSignInsOnly) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    LocalServerCalls first = server.NewPlayer("tokens");
    std::vector<LocalServerCalls> later;
    for (std::int64_t i = 0; i < DevState::MaxTokensPerAccount; ++i) {
        later.push_back(LocalServerCalls::AtPort(server.process->HttpPort()));
        ASSERT_TRUE(later.back().SignIn("tokens"));
    }
    EXPECT_EQ(first.Status("/UlmarchGame/CharacterData/Get", {}), 401);
    EXPECT_EQ(later.front().Status("/UlmarchGame/CharacterData/Get", {}), 200);
    EXPECT_EQ(later.back().Status("/UlmarchGame/CharacterData/Get", {}), 200);
    EXPECT_EQ(server.process->Terminate(), 0);
}

TEST(GrowthBoundsTest, BodiesPastTheBudgetCloseTheirSlowestSenderNotTheNewcomer) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    const int port = server.process->HttpPort();
    // Four players each send 15 MiB of a 16 MiB body and stall: 60 of the 64 MiB of bodies in
    // flight, counted as they arrived (a head alone holds nothing).
    const std::string sent(15u << 20, 'a');
    std::vector<int> stalled;
    for (int i = 0; i < 4; ++i) {
        LocalServerCalls player = server.NewPlayer("stalled-" + std::to_string(i));
        const std::string head =
            "POST /UlmarchGame/CharacterData/Get HTTP/1.1\r\nHost: x\r\n"
            "Token: " +
            player.token + "\r\nContent-Length: " + std::to_string(16u << 20) + "\r\n\r\n";
        stalled.push_back(ConnectTo(port));
        ASSERT_EQ(::send(stalled.back(), head.data(), head.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(head.size()));
        ASSERT_EQ(::send(stalled.back(), sent.data(), sent.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(sent.size()));
    }
    std::this_thread::sleep_for(1s);
    // A fifth player's 8 MiB body passes the budget as it arrives: the slowest sender gives up its
    // share and is closed without an answer; the newcomer is answered.
    LocalServerCalls fifth = server.NewPlayer("fifth");
    EXPECT_EQ(fifth.Status("/UlmarchGame/CharacterData/Get", {{"pad", std::string(8u << 20, 'b')}}),
              200);
    int closed = 0;
    for (int fd : stalled) {
        pollfd p{fd, POLLIN, 0};
        char byte;
        if (::poll(&p, 1, 1000) == 1 && ::recv(fd, &byte, 1, 0) == 0)
            ++closed;
    }
    EXPECT_EQ(closed, 1);
    for (int fd : stalled)
        ::close(fd);
    // Once they are gone, requests are read again.
    EXPECT_EQ(fifth.Status("/UlmarchGame/CharacterData/Get", {}), 200);
    EXPECT_EQ(server.process->Terminate(), 0);
}

TEST(GrowthBoundsTest, StoredTextsOfAKindAreBoundedOverAllPlayersOldestFirst) {
    DevServerOptions options;
    options.WithParts = false;
    options.MaxStoredBytesPerPlayer = 4000;
    options.MaxStoredBytesInAll = 10000;
    DevServer server(options);
    for (int player = 1; player <= 40; ++player) {
        for (int i = 0; i < 3; ++i)
            KeptTexts::Keep(server, "BugReports", "Msg", player, std::string(1000, 'a' + i));
    }
    KeptTexts::Keep(server, "BugReports", "Msg", 41, "newest");
    const auto total =
        server.State().Select("SELECT SUM(length(Msg)), MIN(Player) FROM BugReports");
    EXPECT_LE(std::get<std::int64_t>(total[0][0]), 10000);
    EXPECT_GE(std::get<std::int64_t>(total[0][1]), 30);  // the oldest players' rows went first
    const auto newest =
        server.State().Select("SELECT Msg FROM BugReports ORDER BY Id DESC LIMIT 1");
    EXPECT_EQ(std::get<std::string>(newest[0][0]), "newest");

    // A player's own dropped rows leave the kind's count: one player writing on and on takes no
    // other player's rows.
    DevServer fresh(options);
    KeptTexts::Keep(fresh, "BugReports", "Msg", 1, "kept");
    for (int i = 0; i < 30; ++i)
        KeptTexts::Keep(fresh, "BugReports", "Msg", 2, std::string(1000, 'x'));
    EXPECT_EQ(fresh.State().Select("SELECT Msg FROM BugReports WHERE Player = 1").size(), 1u);
}

}  // namespace
}  // namespace devserver
