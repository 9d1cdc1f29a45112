// The daily-gift red point: lit by an even hour that began since the previous tick, against the
// gift's last refresh; the reward flags of the running point activities.
#include <gtest/gtest.h>

#include "data/activities/ActivityConsumeTable.h"
#include "data/activities/ActivityPointTable.h"
#include "data/activities/GameStartActivityTable.h"
#include "data/activities/ActivityTable.h"
#include "data/activities/TreasureTable.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/records/ActivityData.h"
#include "state/records/BigActivityData.h"
#include "state/updates/PostProcessSteps.h"
#include "state/updates/RedPointCondition.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

using platform::DateTime;
using platform::DateTimeKind;

// Base for the activity tests. The usual path is: load table rows, create the flags with
// InitRedPointSubjects, call one Recalculate method, then change the model and read the flag
// again. Because the later reads mostly follow without another Recalculate call, they also check
// that the flag stays bound to the data it depends on.
class ActivityRedPointsTest : public ModelFixture {
protected:
    // The lookup does not create a missing entry, so InitRedPointSubjects has to run before the
    // first call.
    static bool Lit(RedPointCondition c) {
        return UserData::Instance().RedPointSubjects().at(c)->Value();
    }
    PersistentFolder folder{"state_activities"};
    TestSupport::TableRows rows;
};

TEST_F(ActivityRedPointsTest, DailyGiftLightsWhenAnEvenHourBegins) {
    struct Case {
        DateTime start;        // the first tick
        DateTime lastRefresh;  // of the gift
        bool lit;              // two seconds later
    };
    const auto at = [](int day, int h, int m, int s) {
        return DateTime(2026, 3, day, h, m, s, DateTimeKind::Utc);
    };
    // Normally the refresh is held against the hour that has just begun: 9:59:00 lies before
    // 10:00, so the gift lights. Midnight is different, because the limit there is 22:00 of the
    // previous day: 21:00 lights the flag, while 22:30 does not, although it also lies before
    // 00:00.
    for (const Case c : {
             Case{at(10, 9, 59, 59), at(10, 8, 0, 0), true},    // 10:00 passed between ticks
             Case{at(10, 9, 59, 59), at(10, 9, 59, 0), true},   // refreshed before 10:00
             Case{at(10, 10, 59, 59), at(10, 8, 0, 0), false},  // 11:00 is odd
             Case{at(10, 23, 59, 59), at(10, 21, 0, 0),
                  true},  // 00:00: before 22:00 the day before
             Case{at(10, 23, 59, 59), at(10, 22, 30, 0), false},  // refreshed after 22:00
         }) {
        // All cases share one test body, so the base set-up is repeated by hand for each. The
        // clock is set after it and before the recalculation, which makes the start time the point
        // from which the ticks are counted.
        ModelFixture::SetUp();
        Flint::ClientTime::setTime(c.start);
        UserData& user = UserData::Instance();
        user.InitRedPointSubjects();
        // The stored state starts as false so that the check after the ticks can tell that
        // lighting the flag also writes true back to the local data.
        LocalData::Instance()
            .RedPointState()[static_cast<std::int32_t>(RedPointCondition::Activity_DailyGift)] =
            false;  // acknowledged before
        user.DailyGiftData()->SetLastRefreshTime(c.lastRefresh);
        user.RecalculateActivityDailyGift();
        const auto& flag = user.RedPointSubjects().at(RedPointCondition::Activity_DailyGift);
        // Eight steps of 0.25 seconds make two seconds, which takes 9:59:59 to 10:00:01 and so
        // across the hour.
        for (int i = 0; i < 8; ++i)
            platform::Engine::Instance().Step(0.25f);
        EXPECT_EQ(flag->Value(), c.lit) << c.start.Hour() << " " << c.lastRefresh.Hour();
        if (c.lit) {
            EXPECT_TRUE(LocalData::Instance().RedPointState().at(
                static_cast<std::int32_t>(RedPointCondition::Activity_DailyGift)));
        }
        // Ends this case's subscriptions before the next round sets the model up again; otherwise
        // old observers could react to the new case's clock and data.
        user.ClearObservers();
    }
}

TEST_F(ActivityRedPointsTest, RunningPointActivitiesGetAFlagPerReward) {
    // Start and end count days from registration here. The account is registered one day back, so
    // day 1 falls within 0 to 7 and row 1 gives three flags, while row 2 waits for day 10.
    rows.Load<Config::ActivityPointTable>(R"({"Contents":{
        "1":{"StartTime":"0","EndTime":"7","Rewards":[{},{},{}]},
        "2":{"StartTime":"10","EndTime":"20","Rewards":[{},{},{},{},{}]}}})");
    // This row has calendar dates instead, so the registration time does not matter to it; the
    // fixture's clock has to lie in March 2026.
    rows.Load<Config::ActivityConsumeTable>(R"({"Contents":{
        "1":{"StartTime":"2026-03-01 00:00:00","EndTime":"2026-04-01 00:00:00","Rewards":[{},{}]}}})");
    rows.Load<Config::GameStartActivityPointTable>(
        R"({"Contents":{"1":{"Reward":[{},{}]},"2":{"Reward":[{},{},{},{}]}}})");
    UserData& user = UserData::Instance();
    user.SetRegisterTime(Flint::ClientTime::Now() - platform::TimeSpan::FromDays(1));
    // Only index 1 exists beforehand. Preparing the flags must add index 0 as not taken and leave
    // this one true, or a claimed reward would be offered again.
    user.ActivityConsumeData()->IsRewardGet()[1] = MakeReactive<bool>(true);  // claimed before
    postprocess::PrepareActivityRewardFlags(user);
    // The flags by reward index as "index:taken".
    const auto flags = [](const ActivityPointData& data) {
        std::string out;
        for (const auto& [index, taken] : data.IsRewardGet())
            out += std::to_string(index) + (taken->Value() ? ":1 " : ":0 ");
        return out;
    };
    EXPECT_EQ(flags(*user.ActivityPointData()), "0:0 1:0 2:0 ");  // row 2 has not begun
    EXPECT_EQ(flags(*user.ActivityConsumeData()), "0:0 1:1 ");
    // The rows have two and four rewards, and four flags come out: the counts are not added up to
    // six.
    EXPECT_EQ(flags(*user.ActivityBeginning7DaysData()), "0:0 1:0 2:0 3:0 ");
}

TEST_F(ActivityRedPointsTest, DailyGiftIsLitUntilFirstRecorded) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    user.RecalculateActivityDailyGift();
    // Without a recorded refresh time the flag is lit at once; no tick and no even hour is needed.
    EXPECT_TRUE(user.RedPointSubjects().at(RedPointCondition::Activity_DailyGift)->Value());
    user.ClearObservers();
}

TEST_F(ActivityRedPointsTest, TreasureNeedsAChestAndAKeyAndTheVowItsItem) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    // Each recalculation runs once, before any item is there. Every later change of the flags
    // therefore has to come through the item counts and the ticket value.
    user.RecalculateTreasureBoxReward();
    user.RecalculateActivityVow();
    user.RecalculateDailyActivityTicket();
    const auto lit = [&](RedPointCondition c) { return user.RedPointSubjects().at(c)->Value(); };
    AddItem(user, 300000, 1);
    EXPECT_FALSE(lit(RedPointCondition::Activity_TreasureBoxReward));
    AddItem(user, 300001, 2);
    EXPECT_TRUE(lit(RedPointCondition::Activity_TreasureBoxReward));
    // The last argument replaces the count and is not added to it, so this uses up item 300000.
    // Two of 300001 are still held, yet the flag goes out because both items are required.
    AddItem(user, 300000, 0);
    EXPECT_FALSE(lit(RedPointCondition::Activity_TreasureBoxReward));
    EXPECT_FALSE(lit(RedPointCondition::Activity_Vow));
    AddItem(user, 300004, 1);
    EXPECT_TRUE(lit(RedPointCondition::Activity_Vow));
    EXPECT_TRUE(lit(RedPointCondition::Activity2Ticket));
    // Taking the ticket turns its flag off by itself, with no new recalculation.
    user.ActivityDatas2()->IsTicketGet()->SetValue(true);
    EXPECT_FALSE(lit(RedPointCondition::Activity2Ticket));
}

TEST_F(ActivityRedPointsTest, ConsumeLightsForAReachedRewardNotTaken) {
    rows.Load<Config::ActivityConsumeTable>(
        R"({"Contents":{"1":{"Rewards":[{"Consume":100},{"Consume":300}]}}})");
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    auto& taken = user.ActivityConsumeData()->IsRewardGet();
    // Both entries exist before the recalculation, and the loop changes their values without
    // replacing the objects. Whatever was bound during that call therefore stays current.
    taken[0] = MakeReactive<bool>(false);
    taken[1] = MakeReactive<bool>(false);
    user.RecalculateActivityConsume();
    struct Case {
        std::int64_t spent;
        bool first;
        bool second;
        bool lit;
    };
    // A reward lights the flag when its amount is reached, the limit included, and it is not
    // taken. At 299 the first reward (100) is taken and the second (300) is out of reach, so the
    // flag is off; at 300 the second one lights it. At 900 both are reached but taken.
    for (const Case c : {Case{99, false, false, false}, Case{100, false, false, true},
                         Case{299, true, false, false}, Case{300, true, false, true},
                         Case{900, true, true, false}}) {
        taken[0]->SetValue(c.first);
        taken[1]->SetValue(c.second);
        // Each case writes all three values, so nothing carries over from the one before. The
        // amount comes last, when the taken flags already fit the case.
        user.DiamondConsume()->SetValue(c.spent);
        EXPECT_EQ(Lit(RedPointCondition::Activity_Consume), c.lit) << c.spent;
    }
    user.ClearObservers();
}

// Adds one activity with two inner activities to the base fixture. The table row and the record
// made by Record belong together through ID 7, and the inner activities and rewards through their
// position, so a change to one side needs the same change on the other.
class ActivityPagesTest : public ActivityRedPointsTest {
protected:
    void SetUp() override {
        ActivityRedPointsTest::SetUp();
        // Noon on 10 March lies inside the first period, which ends on the 30th, and after the
        // second, which ended on the 5th.
        Flint::ClientTime::setTime(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
        // Inner activity 0 is open now, 1 closed already.
        rows.Load<Config::ActivityTable>(R"({"Contents":{"7":{"RepeatedActivities":[
            {"IsRealTime":true,"StartRealTime":"2026-03-01","EndRealTime":"2026-03-30",
             "Rewards":[{"Param":10},{"Param":-1}]},
            {"IsRealTime":true,"StartRealTime":"2026-03-01","EndRealTime":"2026-03-05",
             "Rewards":[{"Param":-1}]}]}}})");
        UserData::Instance().InitRedPointSubjects();
    }
    void TearDown() override {
        // Observers go first, while the model they watch has not been torn down yet.
        UserData::Instance().ClearObservers();
        ActivityRedPointsTest::TearDown();
    }
    // Record 7 with the rewards of its two inner activities.
    static std::vector<std::shared_ptr<ActivityData::OneActivity::RewardInfo>> Record(
        std::vector<std::pair<std::uint32_t, bool>> open, bool closedTakesReward) {
        auto record = std::make_shared<ActivityData>();
        record->SetID(7);
        std::vector<std::shared_ptr<ActivityData::OneActivity::RewardInfo>> rewards;
        auto inner = std::make_shared<ActivityData::OneActivity>();
        for (const auto& [val, got] : open) {
            auto reward = std::make_shared<ActivityData::OneActivity::RewardInfo>();
            reward->Val()->SetValue(val);
            reward->RewardGot()->SetValue(got);
            inner->Rewards()->Add(reward);
            rewards.push_back(reward);
        }
        auto closed = std::make_shared<ActivityData::OneActivity>();
        auto closedReward = std::make_shared<ActivityData::OneActivity::RewardInfo>();
        closedReward->CanRewardGet()->SetValue(closedTakesReward);
        closed->Rewards()->Add(closedReward);
        // The order must match the table: position 0 is the open activity, position 1 the closed
        // one.
        record->Activities() = {inner, closed};
        UserData::Instance().ActivityDatas()->Add(record);
        return rewards;
    }
};

// At the start nothing qualifies: reward 0 has a count of 3 out of 10, and reward 1 is reachable
// through its Param of -1 but already taken. Raising the count to exactly 10 is enough to light
// the flag, and taking the reward puts it out.
TEST_F(ActivityPagesTest, CountedRewardsLightTheOpenActivityOnly) {
    // The closed inner activity's claimable reward counts for nothing; reward 1 is taken.
    const auto rewards = Record({{3, false}, {0, true}}, true);
    UserData& user = UserData::Instance();
    user.RecalculateActivityTemplate();
    EXPECT_FALSE(Lit(RedPointCondition::Activity_Template));
    rewards[0]->Val()->SetValue(10);  // reaches its Param
    EXPECT_TRUE(Lit(RedPointCondition::Activity_Template));
    rewards[0]->RewardGot()->SetValue(true);
    EXPECT_FALSE(Lit(RedPointCondition::Activity_Template));
}

// Two sources can answer for a reward, its CanRewardGet mark and its count against Param, and the
// one that changed last decides. At the end the mark is still true, but the new count of 1 is
// below 10, so the flag goes out.
TEST_F(ActivityPagesTest, ANegativeParamIsReachableAndTheLaterStreamWins) {
    const auto rewards = Record({{0, false}, {0, false}}, false);
    UserData& user = UserData::Instance();
    user.RecalculateActivityTemplate();
    EXPECT_TRUE(Lit(RedPointCondition::Activity_Template));  // reward 1: Param -1
    rewards[1]->RewardGot()->SetValue(true);
    EXPECT_FALSE(Lit(RedPointCondition::Activity_Template));
    rewards[0]->CanRewardGet()->SetValue(true);  // the server marks reward 0
    EXPECT_TRUE(Lit(RedPointCondition::Activity_Template));
    rewards[0]->Val()->SetValue(1);  // the local count, still below 10, answers last
    EXPECT_FALSE(Lit(RedPointCondition::Activity_Template));
}

TEST_F(ActivityRedPointsTest, TreasureKeyFollowsTodaysKeyWhileTheActivityRuns) {
    rows.Load<Config::ActivityTreasureTable>(
        R"({"Contents":{"1":{"StartRealTime":"2026-03-01","EndRealTime":"2026-03-30"}}})");
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    const auto key = RedPointCondition::Activity_TreasureBoxKey;
    // Set by hand to true, so that an untouched flag can be told from one calculated as false.
    user.RedPointSubjects().at(key)->SetValue(true);
    // 2 April is past the end on 30 March, so the recalculation finds no running activity and must
    // leave the flag alone.
    Flint::ClientTime::setTime(DateTime(2026, 4, 2, 12, 0, 0, DateTimeKind::Utc));
    user.RecalculateTreasureBoxKey();
    EXPECT_TRUE(Lit(key));  // untouched: no treasure activity runs
    Flint::ClientTime::setTime(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
    user.RecalculateTreasureBoxKey();
    EXPECT_TRUE(Lit(key));  // the entry made for the key: not taken
    user.BigActivityData()->GetIsTodayGet("TreasureBox")->Value()->SetValue(true);
    EXPECT_FALSE(Lit(key));
    // Asking for the key by name returned the entry the recalculation had made; a second one would
    // make the count 2.
    EXPECT_EQ(user.BigActivityData()->IsTodayGetDatas()->Count(), 1);
    user.ClearObservers();
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
