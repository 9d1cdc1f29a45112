// Daily tasks, an opened system and the mission board against the running local server.
#include <iostream>

#include <gtest/gtest.h>

#include "../../support/LocalServerCalls.h"
#include "../../support/TableRows.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DailyTaskMsg.pb.h"
#include "Messages/HeroTaskMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "Messages/MissionMsg.pb.h"
#include "Messages/MissionRewardMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/MissionTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "devserver/progression/DailyTaskCounts.h"
#include "devserver/state/DevCharacterRecord.h"
#include "platform/sdk/GuestCredentials.h"

namespace Orvex::Data {
namespace {

using Message::CenterAuthMsg;
using Message::CommonMsg;
using Message::LoginMsg;

// A free function, because the options go to the base class constructor, before any member of the
// fixture exists. The test reports task progress itself, so the server has to accept such reports.
devserver::DevServerOptions Trusting() {
    devserver::DevServerOptions options;
    options.TrustReportedDailyProgress = true;
    return options;
}

// Each test signs in first, then compares two views of the same character: the replies to its
// posts and the record held in the server's state. Record and Store reach that state directly,
// without a request.
class TasksFromLocalServer : public TestSupport::LocalServerTest {
protected:
    TasksFromLocalServer() : LocalServerTest(Trusting()) {}

    // Goes from the token to the account and takes that account's first character, so SignIn must
    // have succeeded before. Each call parses a fresh copy: a copy taken before a post doesn't
    // show what the post changed, and edits to it reach the server through Store.
    CharacterDataProto Record() {
        CharacterDataProto r;
        r.ParseFromString(
            server.State().Characters(server.State().LookupToken(token)->AccountId).at(0).Data);
        return r;
    }
    // Replaces the whole stored record under the id it carries. Start from a fresh Record(), or
    // changes the server made since the copy was taken are overwritten.
    void Store(const CharacterDataProto& r) {
        server.State().SetCharacterData(r.id(), r.SerializeAsString());
    }

    // Authenticates, keeps the token in the fixture, then creates the character that Record later
    // finds. It returns void because the ASSERT macros leave the enclosing function with a plain
    // return.
    void SignIn() {
        // The guest token is made for the same uid that is posted beside it, so the two "41" texts
        // change together.
        const auto auth =
            Post<CenterAuthMsg>("/UlmarchCenter/ChannelBase/Auth2",
                                {{"uid", "41"},
                                 {"token", platform::sdk::GuestCredentials::Token(
                                               platform::sdk::GuestCredentials::DefaultKey, "41")},
                                 {"channelId", "1"},
                                 {"channelName", "local"},
                                 {"deviceid", "d"},
                                 {"prefix", "local"}});
        ASSERT_TRUE(auth.success()) << auth.message();
        token = auth.token();
        ASSERT_TRUE(Post<LoginMsg>("/UlmarchGame/Login/Create",
                                   {{"deviceid", "d"},
                                    {"channel", "local"},
                                    {"param", R"({"Name":"Cy","Gender":true})"}})
                        .success());
    }

    TestSupport::TableRows tables;
};

// The stages share one character and run in order: each starts from the record the stage before it
// left on the server.
TEST_F(TasksFromLocalServer, ADailyTaskItsActivityRewardASystemAndAMission) {
    SignIn();
    Config::InstallProgressionSources();
    const auto daily = tables.LoadSample<Config::DailyTaskConfigTable>();

    // The day's tasks; task 1 reported done, claimed, then the first activity reward.
    const auto refreshed = Post<Message::DailyTaskMsg>("/UlmarchGame/DailyTask/Refresh", {});
    // Compared with the loaded table's row count, so adding a sample row needs no change here.
    EXPECT_EQ(refreshed.tasks_size(), daily->Contents().size());
    // The same claim is refused before the progress report and granted after it, which shows that
    // the report makes the difference.
    EXPECT_FALSE(Post<Message::TaskRewardMsg>("/UlmarchGame/DailyTask/Complete", {{"taskId", "1"}})
                     .success());
    EXPECT_TRUE(
        Post<CommonMsg>("/UlmarchGame/DailyTask/UpdateProgress", {{"task", "1,1"}}).success());
    const auto claimed =
        Post<Message::TaskRewardMsg>("/UlmarchGame/DailyTask/Complete", {{"taskId", "1"}});
    // Has to stop the test on failure, since rewards(0) is read next and a refused claim may carry
    // no reward.
    ASSERT_TRUE(claimed.success()) << claimed.message();
    EXPECT_EQ(claimed.rewards(0).count(), 500);
    EXPECT_TRUE(Post<CommonMsg>("/UlmarchGame/DailyTask/GetActiveReward", {}).success());
    EXPECT_FALSE(Post<CommonMsg>("/UlmarchGame/DailyTask/GetActiveReward", {})
                     .success());  // 30 points needed next
    // Still 1 after two calls: the refused second claim did not move the count.
    EXPECT_EQ(Record().dailytaskrewardget(), 1u);

    // A malformed report stores nothing and answers 400.
    calls.token = token;
    // One broken form each: a wrong separator with a letter, a missing second number, a negative
    // number and a third number. Status is used here because the check is on the HTTP code, not on
    // a parsed reply.
    for (const char* bad : {"1;x", "1,", "-1,2", "1,2,3"}) {
        EXPECT_EQ(calls.Status("/UlmarchGame/DailyTask/UpdateProgress", {{"task", bad}}), 400)
            << bad;
    }

    // The daily-task system opens for the new character; the duel does not yet.
    tables.LoadSample<Config::UnlockConditionsTable>();
    tables.LoadSample<Config::SystemUnlockConfigTable>();
    // Works on its own copy of the record, so nothing done with this character reaches the server.
    CharacterData character(std::make_shared<CharacterDataProto>(Record()));
    character.InitCache();
    EXPECT_TRUE(Config::SystemUnlockConfigTable::CanUnlockSystem(
        Config::SystemUnlockType::DailyTask, character));
    EXPECT_FALSE(Config::SystemUnlockConfigTable::CanUnlockSystem(Config::SystemUnlockType::Duel,
                                                                  character));
    // The new value comes back as the result, and the check below reads that result and not the
    // record.
    const std::int64_t opened = Config::SystemUnlockConfigTable::UnlockSystem(
        character.Record().systemunlock(), {Config::SystemUnlockType::DailyTask});
    EXPECT_TRUE(Config::SystemUnlockConfigTable::IsSystemUnlocked(
        opened, Config::SystemUnlockType::DailyTask));

    // A supporter's growth line opened; its first task is not done yet.
    const auto opened2 =
        Post<Message::HeroTaskMsg>("/UlmarchGame/HeroTask/UnlockTask", {{"taskid", "1001"}});
    ASSERT_TRUE(opened2.success()) << opened2.message();
    EXPECT_EQ(opened2.tasks(0).taskid(), 1001u);
    // Opening the line does not finish its first task, so this call must be refused.
    EXPECT_FALSE(
        Post<Message::HeroTaskMsg>("/UlmarchGame/HeroTask/FinishTask", {{"taskid", "1001"}})
            .success());

    // The board, a dispatch finished at once for coins, and the reward.
    CharacterDataProto r = Record();
    // The checks on supporters(0) further down count on supporter 7 being the first entry in the
    // list.
    r.add_supporters()->set_id(7);
    // Set outright, replacing whatever balance the earlier claims left.
    r.set_coin(100);
    Store(r);
    const auto board = Post<Message::MissionMsg>("/UlmarchGame/Mission/Get", {});
    ASSERT_TRUE(board.success());
    EXPECT_EQ(board.missions().missions_size(), 4);  // three of level 1, one of level 2
    // Taken from the reply and reused in all the mission calls below, so the test does not depend
    // on which missions the board puts up.
    const std::uint32_t mission = board.missions().missions(0).key();
    const auto sent =
        Post<Message::MissionMsg>("/UlmarchGame/Mission/Arrange",
                                  {{"missionid", std::to_string(mission)}, {"supporters", "7"}});
    ASSERT_TRUE(sent.success()) << sent.message();
    EXPECT_TRUE(Record().supporters(0).inmission());
    // Refused while the dispatch is still running; the identical call succeeds once Complete has
    // ended it.
    EXPECT_FALSE(
        Post<Message::MissionRewardMsg>("/UlmarchGame/Mission/Reward",
                                        {{"missionid", std::to_string(mission)}, {"costType", "0"}})
            .success());
    ASSERT_TRUE(Post<Message::MissionMsg>("/UlmarchGame/Mission/Complete",
                                          {{"missionid", std::to_string(mission)}})
                    .success());
    const auto reward = Post<Message::MissionRewardMsg>(
        "/UlmarchGame/Mission/Reward", {{"missionid", std::to_string(mission)}, {"costType", "0"}});
    ASSERT_TRUE(reward.success()) << reward.message();
    EXPECT_GE(reward.rewards_size(), 1);
    // Read again after the reward, because the earlier copies still show the supporter away.
    const CharacterDataProto after = Record();
    EXPECT_EQ(after.missioncount(), 1);
    EXPECT_FALSE(after.supporters(0).inmission());
    EXPECT_EQ(after.missions().missions_size(), 4);  // refilled
}

// The sign-in record's fetch starts the day's list like any daily request: a new character's first
// login already holds the day's tasks, and a later fetch of the same day keeps their progress.
TEST_F(TasksFromLocalServer, TheRecordFetchCarriesTheDaysTasks) {
    SignIn();
    CharacterDataProto stored = Record();
    // Creating the character must leave the list empty, or the count after the fetch would not
    // show that the fetch filled it.
    ASSERT_EQ(stored.dailytasks_size(), 0);
    const auto daily = tables.LoadSample<Config::DailyTaskConfigTable>();

    CharacterDataProto fetched;
    ASSERT_TRUE(fetched.ParseFromString(
        devserver::WithTodaysDailyTasks(server, stored.id(), stored.SerializeAsString())));
    EXPECT_EQ(fetched.dailytasks_size(), daily->Contents().size());
    // Reads the server's own record, not the returned bytes, to show that the list was saved as
    // well as sent.
    EXPECT_EQ(Record().dailytasks_size(), fetched.dailytasks_size());  // stored with the fetch

    // Marks progress on the first task and saves it. A list rebuilt by the second fetch would lose
    // this 1.
    fetched.mutable_dailytasks(0)->set_value(1);
    Store(fetched);
    CharacterDataProto again;
    ASSERT_TRUE(again.ParseFromString(
        devserver::WithTodaysDailyTasks(server, stored.id(), Record().SerializeAsString())));
    EXPECT_EQ(again.dailytasks(0).value(), 1);
    // Bytes that don't parse as a record come back unchanged, with no list added.
    EXPECT_EQ(devserver::WithTodaysDailyTasks(server, stored.id(), "not a record"), "not a record");
}

}  // namespace
}  // namespace Orvex::Data
