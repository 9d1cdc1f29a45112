// Smaller rules of the server run as its own process: a mail grants no negative count, wrong move
// passwords of other accounts lock no one out, a wholesale purchase takes every lot count its
// dialog allows, the chat socket is the third port and is said at start, and a tables folder
// without a table refuses to start naming it.
#include <gtest/gtest.h>

#include <string>

#include "AloneServer.h"
#include "Messages/ChatMsg.pb.h"
#include "Messages/AccountMsg.pb.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

// Each refused request must answer 400 rather than merely change nothing, and the two halves share
// one player and one server.
TEST(SmallerRulesTest, AMailGrantsNoNegativeCountAndAPurchaseTakesEveryLotCountItsDialogAllows) {
    AloneServer server({"--dev-requests"});
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t id = 0;
    LocalServerCalls player = server.NewPlayer("smaller-mail", &id);
    // The middle number is the count: zero is refused just like -1, so a mailed item needs at
    // least one.
    for (const char* item : {"100001:-1:1", "100001:0:1"}) {
        EXPECT_EQ(player.Status("/UlmarchGame/Dev/SendMail",
                                {{"player", std::to_string(id)}, {"title", "t"}, {"item", item}}),
                  400)
            << item;
    }
    // Both edges of the range are tried: 9999 is the largest count taken, 10000 is one too many,
    // and 0 buys nothing.
    for (const auto& [count, status] :
         {std::pair("9999", 200), std::pair("10000", 400), std::pair("0", 400)}) {
        EXPECT_EQ(player.Status("/UlmarchGame/SuperMarket/BuyResource",
                                {{"itemId", "100007"}, {"count", count}}),
                  status)
            << count;
    }
    // A clean stop on SIGTERM gives 0; a server killed by the signal would give 128 + 15 = 143,
    // and one still running after 20 s gives -1.
    EXPECT_EQ(server.process->Terminate(), 0);
}

TEST(SmallerRulesTest, WrongMovePasswordsOfOtherAccountsLockNoOneOut) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::uint32_t id = 0;
    LocalServerCalls owner = server.NewPlayer("smaller-owner", &id);
    const auto ticket = owner.Post<Orvex::Message::AccountMoveMsg>(
        "/UlmarchCenter/AccountMove/MoveOut", {{"passport", "localsmaller-owner"}});
    ASSERT_EQ(ticket.param(), "Success");
    // Every call signs in a new client under its own uid but aims at the same owner's id, so
    // failures are spread over many accounts.
    const auto moveIn = [&](const std::string& uid, const std::string& password) {
        auto device = LocalServerCalls::AtPort(server.process->HttpPort());
        EXPECT_TRUE(device.SignIn(uid));
        return Send(device, "/UlmarchCenter/AccountMove/MoveIn",
                    {{"userId", std::to_string(id)},
                     {"passWord", password},
                     {"serverId", "1"},
                     {"passPort", ""}})
            .Success;
    };
    // Ten accounts fail once each; the right password from an eleventh must still work, so these
    // failures may not add up against the owner.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(moveIn("smaller-guess-" + std::to_string(i), "000000"));
    EXPECT_TRUE(moveIn("smaller-new-device", ticket.password()));
    EXPECT_EQ(server.process->Terminate(), 0);
}

TEST(SmallerRulesTest, TheChatSocketIsSaidAtStartAndAnEmptyTablesFolderIsRefused) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    const std::string out = server.process->Out();
    const std::string prefix = "chat           127.0.0.1:";
    // Checked before use, since adding the prefix length to npos would wrap round and read a port
    // from the wrong place.
    const auto at = out.find(prefix);
    ASSERT_NE(at, std::string::npos) << out;
    LocalServerCalls player = server.NewPlayer("smaller-chat");
    // stoi stops at the first non-digit, so the output following the port does no harm.
    EXPECT_EQ(
        std::stoi(out.substr(at + prefix.size())),
        player.Post<Orvex::Message::ChatServerStatusMsg>("/UlmarchCenter/ChatCenter/GetStatus", {})
            .servers(0)
            .port());
    EXPECT_EQ(server.process->Terminate(), 0);

    // Declared before the process that runs in it, so the folder outlives that process.
    TempFolder folder;
    std::filesystem::create_directory(folder / "tables");
    ServerProcess empty(folder, {"--port", "0", "--socket-port", "0", "--state",
                                 ":memory:", "--data-dir", (folder / "tables").string()});
    // Exit code 1 is the server's own refusal: 127 would mean it could not be launched, -1 that it
    // kept running.
    EXPECT_EQ(empty.Wait(), 1);
    // The message is matched in two pieces, leaving the table's name between them open.
    EXPECT_NE(empty.Err().find(".json: the table "), std::string::npos) << empty.Err();
    EXPECT_NE(empty.Err().find(" is missing from the tables folder"), std::string::npos);
}

}  // namespace
}  // namespace devserver
