// A mode's finish pays only for the battle its own accepted start began, once, against the server
// run as its own process: a finish sent alone, a second finish of one start, and a finish of
// another raid than the one entered are refused with the reply's Message and change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AloneServer.h"
#include "data/modes/TeamWorkTable.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

TEST(RewardFramesTest, EveryFinishNeedsItsOwnAcceptedStartOnce) {
    AloneServer server({"--sample-gear"});
    ASSERT_TRUE(server.ready) << server.process->Err();
    const std::string raid = std::to_string(Orvex::Config::TeamWorkTable::GetCode(1, 2, 0));
    const std::string otherRaid = std::to_string(Orvex::Config::TeamWorkTable::GetCode(1, 2, 1));
    const httplib::Params records{{"battleRecord", "{}"}, {"battleRecordVs", "{}"}};
    const auto with = [&](httplib::Params fields) {
        fields.insert(records.begin(), records.end());
        return fields;
    };
    struct Mode {
        const char* name;
        std::vector<std::pair<std::string, httplib::Params>> before;  // attempts bought
        std::string start;
        httplib::Params startFields;
        std::string finish;
        httplib::Params finishFields;
    } modes[] = {
        {"solo raid",
         {},
         "/UlmarchGame/Raid/Enter",
         {{"mapid", raid}},
         "/UlmarchGame/Raid/Win",
         with({{"mapid", raid}, {"isWin", "True"}})},
        {"trial",
         {{"/UlmarchGame/Trial/BuyTrialTimes", {}}},
         "/UlmarchGame/Trial/EnterTrial",
         {{"moppingUp", "False"}, {"battleCfgId", "0"}},
         "/UlmarchGame/Trial/FinishTrial",
         with({{"progress", "100"}})},
        {"hunt",
         {},
         "/UlmarchGame/Vitality/Start",
         {{"index", "1"}, {"battleCfgId", "0"}, {"tile", "-1"}},
         "/UlmarchGame/Vitality/Success",
         {{"radio", "1"}, {"isSucess", "True"}}},
        {"activity challenge",
         {{"/UlmarchGame/Activity2/GetDailyTicket", {}}},
         "/UlmarchGame/Activity2/StartChallenge",
         {{"index", "0"}},
         "/UlmarchGame/Activity2/GetChallengeReward",
         with({{"index", "0"}})},
        {"encounter",
         {},
         "/UlmarchGame/PVP/StartEncounter",
         {{"teammate", "0"}, {"battleCfgId", "0"}, {"tile", "-1"}},
         "/UlmarchGame/PVP/FinishEncounter",
         {{"win", "True"}}},
    };
    int players = 0;
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        LocalServerCalls player = server.NewPlayer("frames-" + std::to_string(++players));
        for (const auto& [path, fields] : mode.before)
            ASSERT_TRUE(Send(player, path, fields).Success) << path;
        const std::string before = AloneServer::Record(player).SerializeAsString();

        const PlayReply alone = Send(player, mode.finish, mode.finishFields);
        EXPECT_FALSE(alone.Success);
        EXPECT_EQ(alone.Message, "没有进行中的挑战");
        EXPECT_EQ(AloneServer::Record(player).SerializeAsString(), before);

        const PlayReply started = Send(player, mode.start, mode.startFields);
        ASSERT_TRUE(started.Success) << started.Message;
        const PlayReply finished = Send(player, mode.finish, mode.finishFields);
        EXPECT_TRUE(finished.Success) << finished.Message;
        const std::string after = AloneServer::Record(player).SerializeAsString();
        const PlayReply again = Send(player, mode.finish, mode.finishFields);
        EXPECT_FALSE(again.Success);
        EXPECT_EQ(AloneServer::Record(player).SerializeAsString(), after);
    }

    // A challenge's finish names the stage its start began: another stage finds none open, and
    // the start stays for its own stage.
    LocalServerCalls challenger = server.NewPlayer("frames-stage");
    ASSERT_TRUE(Send(challenger, "/UlmarchGame/Activity2/GetDailyTicket", {}).Success);
    ASSERT_TRUE(
        Send(challenger, "/UlmarchGame/Activity2/StartChallenge", {{"index", "0"}}).Success);
    const PlayReply otherStage =
        Send(challenger, "/UlmarchGame/Activity2/GetChallengeReward", with({{"index", "1"}}));
    EXPECT_FALSE(otherStage.Success);
    EXPECT_EQ(otherStage.Message, "没有进行中的挑战");
    EXPECT_TRUE(
        Send(challenger, "/UlmarchGame/Activity2/GetChallengeReward", with({{"index", "0"}}))
            .Success);

    // A raid's win names the raid its entry began: another code is refused and the entry stays.
    LocalServerCalls player = server.NewPlayer("frames-raid");
    ASSERT_TRUE(Send(player, "/UlmarchGame/Raid/Enter", {{"mapid", raid}}).Success);
    EXPECT_FALSE(
        Send(player, "/UlmarchGame/Raid/Win", with({{"mapid", otherRaid}, {"isWin", "True"}}))
            .Success);
    EXPECT_TRUE(
        Send(player, "/UlmarchGame/Raid/Win", with({{"mapid", raid}, {"isWin", "True"}})).Success);
    EXPECT_EQ(server.process->Terminate(), 0);
}

}  // namespace
}  // namespace devserver
