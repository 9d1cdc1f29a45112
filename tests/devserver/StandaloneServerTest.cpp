// ulmarch-devserver run alone, as the README describes it: two game clients share it, and what a
// signed-in player plays (the idle report, the offline reward, a fast battle, purchases and the
// tower draw) is answered by its own tables, never by a 500 for a table only a client loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/run/ClientProcess.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "Messages/TowerLoginMsg.pb.h"
#include "ServerProcess.h"
#include "data/core/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "support/LocalServerCalls.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

std::string OneNormalRecord() {
    Orvex::Message::BattleHookMsg report;
    auto* battle = report.add_battles();
    battle->mutable_endtime()->set_seconds(platform::DateTime::UtcNow().ToUnixTimeSeconds());
    battle->set_win(true);
    battle->set_monstercount(3);
    battle->set_floor(1);
    return Orvex::Data::SchemaCodec::ToJson(report);
}

class StandaloneServerTest : public Orvex::App::test::RunFolderTest {
protected:
    StandaloneServerTest() : RunFolderTest("ulmarch-standalone-") {}
};

TEST_F(StandaloneServerTest, TwoClientsShareItAndEachPlayerIsAnsweredByItsOwnTables) {
    TempFolder folder;
    ServerProcess server(folder, {"--port", "0", "--socket-port", "0", "--state", ":memory:"});
    ASSERT_TRUE(server.WaitFor("stop with")) << server.Err();
    const int port = server.HttpPort();
    const std::string center = "http://127.0.0.1:" + std::to_string(port) + "/UlmarchCenter";

    // Two game clients at once, each from its own data folder (its own guest account).
    {
        using Orvex::App::test::ClientProcess;
        ClientProcess first({"--server", center, "--auto-login", "--name", "Alda", "--data-dir",
                             (Dir / "first").string()});
        ClientProcess second({"--server", center, "--auto-login", "--name", "Brin", "--data-dir",
                              (Dir / "second").string()});
        for (ClientProcess* client : {&first, &second}) {
            EXPECT_EQ(client->Finish(180), 0) << client->Err;
            EXPECT_EQ(client->Lines("hub open:").size(), 1u) << client->Out;
            EXPECT_EQ(client->Out.find("HTTP Error"), std::string::npos) << client->Out;
        }
    }

    for (const char* uid : {"standalone-1", "standalone-2"}) {
        SCOPED_TRACE(uid);
        LocalServerCalls player = LocalServerCalls::AtPort(port);
        ASSERT_NE(player.SignInWithNewCharacter(uid, std::string("P") + uid[11]), 0u);

        const auto synced = player.Post<Orvex::Message::ResponseMsg>(
            "/UlmarchGame/CharacterData/Sync", {{"report", OneNormalRecord()}});
        EXPECT_TRUE(synced.success()) << synced.message();
        const auto offline = player.Post<Orvex::Message::ResponseMsg>(
            "/UlmarchGame/CharacterData/Offline", {{"smart", "false"}});
        EXPECT_TRUE(offline.success()) << offline.message();
        const auto fast = player.Post<Orvex::Message::ResponseMsg>(
            "/UlmarchGame/CharacterData/FastBattle", {{"smart", "false"}});
        EXPECT_TRUE(fast.success()) << fast.message();
        EXPECT_GT(fast.rewardgold(), 0u);

        ASSERT_TRUE(
            player.Post<Orvex::Message::CommonMsg>("/UlmarchCenter/Rebate/PublicBetaRebate", {})
                .success());
        const auto bought = player.Post<Orvex::Message::BuyItemMsg>(
            "/UlmarchGame/SuperMarket/BuyGold", {{"type", "0"}});
        EXPECT_TRUE(bought.success()) << bought.message();
        EXPECT_GT(bought.gold(), 0);
        EXPECT_EQ(bought.diamond(), 1000 - 60);

        player.Post<Orvex::Message::TowerLoginMsg>("/UlmarchGame/Tower/Login", {});
        const auto drawn = player.Post<Orvex::Message::DrawMsg>("/UlmarchGame/Draw/TowerDraw", {});
        EXPECT_TRUE(drawn.success() || drawn.message() == "试炼币不足") << drawn.message();
    }

    EXPECT_EQ(server.Out().find("-> 500"), std::string::npos) << server.Out();
    EXPECT_EQ(server.Terminate(), 0);
}

TEST_F(StandaloneServerTest, DevelopmentRequestsAnswerOnlyWhenAskedFor) {
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        int status;
    } cases[] = {{"alone", {}, 404}, {"with --dev-requests", {"--dev-requests"}, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::vector<std::string> args{"--port", "0", "--socket-port", "0", "--state", ":memory:"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ServerProcess server(folder, args);
        ASSERT_TRUE(server.WaitFor("stop with")) << server.Err();
        LocalServerCalls player = LocalServerCalls::AtPort(server.HttpPort());
        const std::uint32_t id = player.SignInWithNewCharacter("dev-1", "Dev");
        ASSERT_NE(id, 0u);
        const std::string self = std::to_string(id);
        for (const auto& [path, fields] : std::vector<std::pair<std::string, httplib::Params>>{
                 {"/UlmarchGame/Dev/SendMail", {{"player", self}, {"title", "t"}}},
                 {"/UlmarchGame/Dev/Push", {{"player", self}, {"command", "17"}, {"body", ""}}},
                 {"/UlmarchGame/Dev/Announce",
                  {{"kind", "1"}, {"title", "t"}, {"subtitle", "s"}, {"contents", "c"}}}}) {
            EXPECT_EQ(player.Status(path, fields), c.status) << path;
        }
        EXPECT_EQ(server.Terminate(), 0);
    }
}

}  // namespace
}  // namespace devserver
