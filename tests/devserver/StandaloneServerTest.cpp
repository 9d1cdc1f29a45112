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
#include "framework/schema/SchemaCodec.h"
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

    // Two new players at once, each from its own data folder (its own guest account). Each lives
    // through the first login as the server teaches it: the tutorial battle, then the first battle
    // with its book tapped, the first floors, and the hub once the town opens; then it climbs on.
    {
        using Orvex::App::test::ClientProcess;
        const auto player = [&](const char* name, const char* folder) {
            return std::vector<std::string>{"--server", center,       "--auto-login",
                                            "--name",   name,         "--seconds",
                                            "300",      "--data-dir", (Dir / folder).string()};
        };
        ClientProcess first(player("Alda", "first"));
        ClientProcess second(player("Brin", "second"));
        for (ClientProcess* client : {&first, &second}) {
            EXPECT_EQ(client->Finish(480), 0) << client->Err;
            const std::string& out = client->Out;
            const std::size_t tutorialDone = out.find("RPC:/Guide/FinishTutorial");
            const std::size_t book = out.find("finger: magic book");
            const std::size_t hub = out.find("\nhub open: ");
            ASSERT_NE(hub, std::string::npos) << out;
            EXPECT_LT(tutorialDone, book) << out;
            EXPECT_LT(book, hub) << out;
            // A run that crosses 05:00 of the server's clock is asked for a new login and signs
            // in again: one more hub for each notice it answered.
            EXPECT_EQ(client->Lines("hub open:").size(),
                      1u + client->Lines("finger: notice answered").size())
                << out;
            const std::vector<std::string> summary = client->Lines("summary: floors ");
            ASSERT_EQ(summary.size(), 1u) << out;
            EXPECT_GE(std::stoi(summary[0].substr(std::string("summary: floors ").size())), 2)
                << summary[0];
            EXPECT_EQ(out.find("HTTP Error"), std::string::npos) << out;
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
