// On a server run as its own process only the channel's pay notice, signed with the server's own
// key, grants an order: the tests' completion shortcut is a development request, the source's
// guest token key signs nothing, and the key is the one kept beside the state file.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>

#include "AloneServer.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/OrderMsg.pb.h"
#include "platform/sdk/GuestCredentials.h"
#include "platform/sdk/PayNotice.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

// The notice as the channel's payment side posts it; the centre's Success.
bool Notice(int port, const std::string& order, std::int64_t amount, const std::string& key) {
    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Post("/UlmarchCenter/Local/FinishPay",
                                    platform::sdk::PayNotice::Form(key, order, amount),
                                    "application/x-www-form-urlencoded");
    return answer && answer->status == 200 &&
           nlohmann::json::parse(answer->body).value("Success", false);
}

std::string Order(LocalServerCalls& player) {
    const auto order = player.Post<Orvex::Message::OrderCreateMsg>(
        "/UlmarchCenter/Order/Create", {{"server", "1"}, {"channel", "local"}, {"good", "1"}});
    EXPECT_TRUE(order.success()) << order.message();
    return std::to_string(order.id());
}

TEST(PaymentsTest, OnlyTheNoticeUnderTheServersOwnKeyGrantsAnOrder) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    const int port = server.process->HttpPort();
    LocalServerCalls player = server.NewPlayer("pay-1");
    const std::int64_t diamonds = AloneServer::Record(player).diamond();
    const std::string order = Order(player);

    EXPECT_EQ(player.Status("/UlmarchCenter/Order/Complete", {{"order", order}}), 404);
    EXPECT_FALSE(Notice(port, order, 600, platform::sdk::GuestCredentials::DefaultKey));
    EXPECT_EQ(AloneServer::Record(player).diamond(), diamonds);

    // The key kept beside the state, made at the first start: owner-readable only, random.
    const auto keyFile = server.folder / "state.db.paykey";
    std::string key;
    std::getline(std::ifstream(keyFile), key);
    ASSERT_EQ(key.size(), 64u);
    EXPECT_EQ(std::filesystem::status(keyFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(server.process->Out().find(key), std::string::npos);
    EXPECT_EQ(server.process->Err().find(key), std::string::npos);
    EXPECT_TRUE(Notice(port, order, 600, key));
    EXPECT_GT(AloneServer::Record(player).diamond(), diamonds);
    EXPECT_FALSE(Notice(port, order, 600, key));  // once
    EXPECT_EQ(server.process->Terminate(), 0);

    // Another state's server has a key of its own; a key written beside the state is the one used.
    AloneServer other;
    ASSERT_TRUE(other.ready);
    std::string otherKey;
    std::getline(std::ifstream(other.folder / "state.db.paykey"), otherKey);
    EXPECT_NE(otherKey, key);
    EXPECT_EQ(other.process->Terminate(), 0);
    TempFolder given;
    std::ofstream(given / "state.db.paykey") << "a key of the operator's\n";
    ServerProcess again(given, {"--port", "0", "--socket-port", "0", "--state", "state.db"});
    ASSERT_TRUE(again.WaitFor("stop with")) << again.Err();
    LocalServerCalls payer = LocalServerCalls::AtPort(again.HttpPort());
    ASSERT_NE(payer.SignInWithNewCharacter("pay-2", "Payer"), 0u);
    const std::string second = Order(payer);
    EXPECT_FALSE(Notice(again.HttpPort(), second, 600, otherKey));
    EXPECT_TRUE(Notice(again.HttpPort(), second, 600, "a key of the operator's"));
    EXPECT_EQ(again.Terminate(), 0);

    // A state in memory has a random key of its own, not the source's.
    TempFolder memory;
    ServerProcess inMemory(memory, {"--port", "0", "--socket-port", "0", "--state", ":memory:"});
    ASSERT_TRUE(inMemory.WaitFor("stop with")) << inMemory.Err();
    LocalServerCalls guest = LocalServerCalls::AtPort(inMemory.HttpPort());
    ASSERT_NE(guest.SignInWithNewCharacter("pay-3", "Guest"), 0u);
    const std::string third = Order(guest);
    EXPECT_FALSE(
        Notice(inMemory.HttpPort(), third, 600, platform::sdk::GuestCredentials::DefaultKey));
    EXPECT_EQ(inMemory.Terminate(), 0);
}

TEST(PaymentsTest, TheCompletionShortcutAnswersUnderDevelopmentRequests) {
    AloneServer server({"--dev-requests"});
    ASSERT_TRUE(server.ready) << server.process->Err();
    LocalServerCalls player = server.NewPlayer("pay-dev");
    const std::string order = Order(player);
    EXPECT_TRUE(
        player.Post<Orvex::Message::CommonMsg>("/UlmarchCenter/Order/Complete", {{"order", order}})
            .success());
    EXPECT_EQ(server.process->Terminate(), 0);
}

}  // namespace
}  // namespace devserver
