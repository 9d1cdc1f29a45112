// What a player leaves in the server is bounded in all, the oldest going first: sign-in tokens
// per account, request bodies read at once (turned away before they are read), and the texts
// players store over every player.
#include <gtest/gtest.h>
#include <httplib.h>

#include <poll.h>

#include <string>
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

TEST(GrowthBoundsTest, BodiesPastTheBudgetAreTurnedAwayBeforeTheyAreRead) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    const int port = server.process->HttpPort();
    const std::string head =
        "POST /UlmarchGame/CharacterData/Get HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: " +
        std::to_string(16u << 20) + "\r\n\r\n";
    // Five bodies of the largest size start at once: the budget of 64 MiB takes four, and the one
    // whose head comes last (the server's threads read them in any order) is answered 503 before
    // any of its body is read.
    std::vector<int> senders;
    for (int i = 0; i < 5; ++i) {
        senders.push_back(ConnectTo(port));
        ::send(senders.back(), head.data(), head.size(), MSG_NOSIGNAL);
        ::send(senders.back(), "a=", 2, MSG_NOSIGNAL);
    }
    std::vector<pollfd> polled;
    for (int fd : senders)
        polled.push_back({fd, POLLIN, 0});
    ASSERT_EQ(::poll(polled.data(), polled.size(), 5000), 1);
    for (const pollfd& p : polled) {
        if ((p.revents & POLLIN) == 0)
            continue;
        char answer[12] = {};
        EXPECT_EQ(::recv(p.fd, answer, sizeof answer, MSG_WAITALL), 12);
        EXPECT_EQ(std::string(answer, 12), "HTTP/1.1 503");
    }
    for (int fd : senders)
        ::close(fd);
    // Once they are gone, requests are read again.
    LocalServerCalls player = server.NewPlayer("bodies");
    EXPECT_EQ(player.Status("/UlmarchGame/CharacterData/Get", {}), 200);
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
