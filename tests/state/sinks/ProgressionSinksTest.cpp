// The task, mission, building, guide and plot replies applied through their rules into the player
// store.
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuildingMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DailyTaskMsg.pb.h"
#include "Messages/HeroTaskMsg.pb.h"
#include "Messages/MissionMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"
#include "SinkFixture.h"
#include "data/progression/ProgressionReplies.h"
#include "data/progression/TaskReplies.h"
#include "framework/schema/SchemaCodec.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Data::SinkTest {
namespace {

template <class Msg>
Msg ParseJson(std::string_view json) {
    return SchemaCodec::ParseJson<Msg>(json);
}

// Adds nothing to the shared fixture, but gives these tests a suite name of their own.
class ProgressionSinksTest : public SinkFixture {};

TEST_F(ProgressionSinksTest, DailyAndHeroTasks) {
    UserData& user = UserData::Instance();
    // Tasks 5 and 6 are held and 99 is not, so the refresh below meets both known and unknown ids.
    for (std::uint32_t id : {5u, 6u}) {
        auto task = std::make_shared<TaskData>();
        task->SetID(id);
        user.DailyTasks()->Add(task);
    }
    // The guild starts with 100 activity, so the claim's 20 points have something to be added to.
    // The test keeps its own pointer to read the result.
    auto guild = std::make_shared<GuildData>();
    guild->ID()->SetValue(40);
    guild->Active()->SetValue(100);
    user.GuildData()->SetValue(guild);

    // The refresh matches tasks by id and updates the records already held, so their order in the
    // list stays as added.
    TaskReplies::ApplyDailyRefresh(
        ParseJson<Message::DailyTaskMsg>(
            R"({"Tasks":[{"ID":5,"Value":3},{"ID":6,"Value":1,"Reward":true},{"ID":99,"Value":1}]})"),
        StoreSinks::Tasks());
    EXPECT_EQ((*user.DailyTasks())[0]->Value()->Value(), 3);
    EXPECT_TRUE((*user.DailyTasks())[1]->Reward()->Value());
    EXPECT_EQ(user.DailyTasks()->Count(), 2);  // a task the player lacks is not added

    // The claim marks the task and takes the totals; the rewards are the claiming cell's to show.
    EXPECT_EQ(
        TaskReplies::ApplyDailyComplete(5, 20,
                                        ParseJson<Message::TaskRewardMsg>(
                                            R"({"Success":true,"Items":[{"ID":100001,"Count":"90"}],
                          "Rewards":[{"ID":100001,"Count":"40"}]})"),
                                        StoreSinks::Tasks()),
        120u);
    EXPECT_TRUE((*user.DailyTasks())[0]->Reward()->Value());
    // The 90 comes from Items, which holds the new total. Rewards holds the gain of 40 and is not
    // added on top, which would give 130.
    EXPECT_EQ(user.Gold()->Value(), 90);
    // The new activity, 100 + 20 = 120, is both stored in the guild and returned to the caller.
    EXPECT_EQ(guild->Active()->Value(), 120u);
    EXPECT_TRUE(targets->rewards.empty());
    // A refused claim returns nullopt instead of an activity value, and its text is left to the
    // caller: no message bar appears.
    EXPECT_EQ(
        TaskReplies::ApplyDailyComplete(
            6, 20, ParseJson<Message::TaskRewardMsg>(R"({"Message":"late"})"), StoreSinks::Tasks()),
        std::nullopt);
    EXPECT_TRUE(targets->bars.empty());

    // This reply says only that the claim succeeded, so the gains come from the caller and are
    // added: 90 + 10 = 100 gold.
    TaskReplies::ApplyActiveReward(ParseJson<Message::CommonMsg>(R"({"Success":true})"),
                                   {{100001, 10}}, StoreSinks::Tasks());
    EXPECT_EQ(user.Gold()->Value(), 100);
    EXPECT_EQ(user.DailyTaskRewardGet()->Value(), 1u);

    auto line = std::make_shared<HeroTaskData>();
    line->SetId(1);
    user.HeroTasks()->Add(line);
    TaskReplies::ApplyHeroTaskUnlock(
        700, ParseJson<Message::HeroTaskMsg>(R"({"Success":true,"Tasks":[{"Id":1,"TaskId":11,
            "Progress":2},{"Id":2,"TaskId":21}]})"),
        StoreSinks::Tasks());
    // Comparing the pointers shows that the existing record was updated in place. A replaced
    // record would leave observers of the old one without news.
    EXPECT_EQ(user.GetHeroTask(1), line);
    EXPECT_EQ(line->TaskId()->Value(), 11u);
    EXPECT_EQ(line->Progress()->Value(), 2);
    // Unlike daily tasks, a hero-task line the player lacks is added.
    ASSERT_TRUE(user.GetHeroTask(2));
    // The story number comes from the caller, since the reply carries none, and it is started
    // once.
    EXPECT_EQ(sinkTargets->stories, (std::vector<std::uint32_t>{700}));
}

// The three replies each carry a mission list but use it differently: the board and the completion
// leave just the missions listed, while the arrangement merges its one mission into the rest.
TEST_F(ProgressionSinksTest, MissionsBoardArrangeAndComplete) {
    UserData& user = UserData::Instance();
    // The supporters must be held beforehand, because the arrangement marks them by id and the
    // assertions read the mark from their records.
    for (std::uint32_t id : {1001u, 1002u})
        user.Supporters()->Add(Supporter(id));
    auto old = std::make_shared<MissionData>();
    user.Missions()->Set(9, old);

    TaskReplies::ApplyMissionBoard(
        ParseJson<Message::MissionMsg>(R"({"Success":true,"Missions":{"Missions":[
            {"key":1,"value":{"MissionId":1}},{"key":2,"value":{"MissionId":2}}]},
            "Gold":"500","Coin":"-1","Diamond":"-1","DiamondConsume":"-1","MissionRefresh":2,
            "MissionArrangeCount":1})"),
        StoreSinks::Tasks());
    EXPECT_EQ(user.Missions()->Count(), 2);  // mission 9 is no longer on the board
    EXPECT_FALSE(user.Missions()->ContainsKey(9));
    EXPECT_EQ(user.Gold()->Value(), 500);
    EXPECT_EQ(user.MissionRefreshDaily()->Value(), 2);
    EXPECT_EQ(user.MissionArrangeCount(), 1);

    // The reply lists mission 2 alone, yet the count stays at 2: mission 1 is kept because an
    // arrangement touches only what it names.
    TaskReplies::ApplyMissionArrange(
        2, {1001, 1002}, ParseJson<Message::MissionMsg>(R"({"Success":true,"Missions":{"Missions":[
            {"key":2,"value":{"MissionId":2,"MissionFlag":1,"Supporters":[1001,1002]}}]},
            "MissionArrangeCount":2})"),
        StoreSinks::Tasks());
    EXPECT_EQ(user.Missions()->Count(), 2);
    EXPECT_EQ(user.Missions()->At(2)->MissionFlag()->Value(), 1);
    EXPECT_TRUE(user.GetSupporter(1001)->InMission()->Value());
    EXPECT_EQ(user.MissionArrangeCount(), 2);

    // Completion frees both supporters, so they can be sent out again. Its list holds mission 2
    // alone and mission 1 goes, which brings the count from 2 to 1.
    TaskReplies::ApplyMissionComplete(
        2, ParseJson<Message::MissionMsg>(R"({"Success":true,"Missions":{"Missions":[
            {"key":2,"value":{"MissionId":2,"MissionFlag":2,"Supporters":[1001,1002]}}]},
            "Gold":"-1","Coin":"-1","Diamond":"-1","DiamondConsume":"-1"})"),
        StoreSinks::Tasks());
    EXPECT_FALSE(user.GetSupporter(1001)->InMission()->Value());
    EXPECT_FALSE(user.GetSupporter(1002)->InMission()->Value());
    EXPECT_EQ(user.Missions()->Count(), 1);
    EXPECT_EQ(user.Missions()->At(2)->MissionFlag()->Value(), 2);
}

TEST_F(ProgressionSinksTest, BuildingsGuidesAndThePlot) {
    UserData& user = UserData::Instance();
    // Building 3 is already held, so the upgrade has to change this record; the count of 1 below
    // rules out a duplicate.
    auto held = std::make_shared<BuildingData>();
    held->SetID(3);
    user.Buildings()->Add(held);
    ProgressionReplies::ApplyBuilding(
        BuildingRequest::Upgrade,
        ParseJson<Message::BuildingMsg>(R"({"Success":true,"Gold":"70","Coin":"5",
            "TargetBuilding":{"ID":3,"Level":2,"ExpandTimes":1}})"),
        StoreSinks::Progression());
    ASSERT_EQ(user.Buildings()->Count(), 1);
    EXPECT_EQ((*user.Buildings())[0]->Level()->Value(), 2u);
    // The expansion count comes from the same target building as the level, but is read through
    // the player by building id.
    EXPECT_EQ(user.GetBuildingExpandTimes(3), 1);
    EXPECT_EQ(user.Gold()->Value(), 70);
    EXPECT_EQ(user.Coin()->Value(), 5);
    // The building change is announced once, with the building's id.
    EXPECT_EQ(sinkTargets->buildings, (std::vector<std::pair<std::uint32_t, bool>>{{3, true}}));

    // The reply holds no guide id, so the one passed by the caller is recorded.
    ProgressionReplies::ApplyGuideFinished(12, ParseJson<Message::CommonMsg>(R"({"Success":true})"),
                                           StoreSinks::Progression());
    EXPECT_TRUE(user.IsGuideFinished(12));

    // The plot: unlock a branch for 10 keys, win it, mark it finished; the trunk moves on.
    ModelFixture::AddItem(user, ProgressionReplies::BranchKeyItemId, 25);
    // Branch 61000 is finished before the subscription starts, so a later reply that lists it
    // again has nothing new to announce.
    user.PlotData()->BranchFinished()->Add(61000);
    std::vector<std::uint32_t> added;
    // The callback writes into a local vector, which therefore has to outlive the subscription;
    // the Dispose at the end sees to that.
    auto watch = user.PlotData()->BranchFinished()->ObserveAdd().Subscribe(
        [&](const auto& e) { added.push_back(e.Value); });
    // The price of 10 keys comes from the caller and the branch id from the reply's text
    // parameter. 25 keys less 10 leaves 15.
    ASSERT_TRUE(ProgressionReplies::ApplyPlotUnlock(
        10, ParseJson<Message::CommonMsgWithParam>(R"({"Success":true,"Param":"61001"})"),
        StoreSinks::Progression()));
    EXPECT_EQ(user.GetItemCount(ProgressionReplies::BranchKeyItemId), 15);
    EXPECT_EQ(user.PlotData()->BranchActive()->Value(), 61001u);
    ASSERT_TRUE(ProgressionReplies::ApplyReportBranchFinished(
        ParseJson<Message::CommonMsg>(R"({"Success":true})"), StoreSinks::Progression()));
    // Winning sets just this flag. The branch joins the finished list with the next reply, which
    // also clears the flag and the active branch.
    EXPECT_TRUE(user.PlotData()->IsBranchSuccess()->Value());
    // The first argument is false for a branch and true for the trunk in the call after it. The
    // reply is passed as raw text and parsed inside.
    ASSERT_TRUE(ProgressionReplies::ApplyPlotMarkFinished(
        false, true, R"({"BranchActive":0,"BranchFinished":[61000,61001]})",
        StoreSinks::Progression()));
    ASSERT_TRUE(ProgressionReplies::ApplyPlotMarkFinished(true, true, R"({"MainActive":4})",
                                                          StoreSinks::Progression()));
    const std::vector<std::uint32_t> finished(user.PlotData()->BranchFinished()->begin(),
                                              user.PlotData()->BranchFinished()->end());
    // The trunk's reply doesn't mention branches, and the finished list survives it, so a field
    // that is absent doesn't empty what is stored.
    EXPECT_EQ(finished, (std::vector<std::uint32_t>{61000, 61001}));
    EXPECT_EQ(added, (std::vector<std::uint32_t>{61001}));  // each new branch heard once
    EXPECT_EQ(user.PlotData()->BranchActive()->Value(), 0u);
    EXPECT_FALSE(user.PlotData()->IsBranchSuccess()->Value());
    EXPECT_EQ(user.PlotData()->MainActive()->Value(), 4u);
    watch.Dispose();
}

// A login record without plot data leaves the player without a plot record: the first plot reply
// starts one instead of failing.
TEST_F(ProgressionSinksTest, APlotReplyStartsTheMissingPlotRecord) {
    auto& user = UserData::Instance();
    // The accessor returns a reference to the pointer itself, so this assignment removes the
    // player's record.
    user.PlotData() = nullptr;
    // Exactly the price is held, which covers the boundary: the unlock is accepted and the count
    // ends at 0.
    ModelFixture::AddItem(user, ProgressionReplies::BranchKeyItemId, 10);
    ASSERT_TRUE(ProgressionReplies::ApplyPlotUnlock(
        10, ParseJson<Message::CommonMsgWithParam>(R"({"Success":true,"Param":"60001"})"),
        StoreSinks::Progression()));
    // A fatal check, because the lines after it would otherwise dereference a null record.
    ASSERT_NE(user.PlotData(), nullptr);
    EXPECT_EQ(user.PlotData()->BranchActive()->Value(), 60001u);
    EXPECT_EQ(user.GetItemCount(ProgressionReplies::BranchKeyItemId), 0);
}

}  // namespace
}  // namespace Orvex::Data::SinkTest
