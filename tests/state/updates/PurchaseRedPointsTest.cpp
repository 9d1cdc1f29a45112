// Red points of the login rewards: seven-day login, sign-in, carnival, growth foundation, online
// reward and black market.
#include <gtest/gtest.h>

#include "data/activities/OfferRewardTables.h"
#include "data/activities/SignInRewardTables.h"
#include "data/progression/SystemUnlockType.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

// Checks when the red points of the login rewards light up: a test sets counts, claim bits or
// dates in UserData, runs the matching recalculation and reads the flag through Lit. Several tests
// then change a reactive value or step the engine without recalculating, which shows that the flag
// goes on following the model. Activities gives fixed answers about the carnival tasks and
// collects the reminders. The fixture registers the red points before the test body, as Lit looks
// up its key with at.
class Activities final : public StateTargets {
public:
    std::int32_t CarnivalEntryCount(std::int32_t) override { return 3; }
    // Entry 1 is the only unfinished task, so of the three entries just 0 and 2 can be claimed.
    bool IsCarnivalTaskComplete(std::int32_t, std::int32_t i) override { return i != 1; }
    void AddLocalNotification(const std::string& title, const std::string&, platform::DateTime time,
                              bool repeat) override {
        reminders.emplace_back(title, time);
        EXPECT_FALSE(repeat);
    }
    std::vector<std::pair<std::string, platform::DateTime>> reminders;
};

class PurchaseRedPointsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        StateTargets::Install(targets);
        UserData::Instance().InitRedPointSubjects();
    }
    void TearDown() override {
        StateTargets::Install(nullptr);
        ModelFixture::TearDown();
    }
    static bool Lit(RedPointCondition c) {
        return UserData::Instance().RedPointSubjects().at(c)->Value();
    }
    std::shared_ptr<Activities> targets = std::make_shared<Activities>();
    PersistentFolder folder{"state_purchases"};
    TestSupport::TableRows rows;
};

TEST_F(PurchaseRedPointsTest, SevenDayLoginIsDarkOnceTodayIsTaken) {
    UserData& user = UserData::Instance();
    // Called once; from here on SetValue alone moves the flag. The lit result for 3 at the end
    // shows that the dark ones in the loop are not merely the starting state.
    user.RecalculateSevenDays();
    for (std::int32_t v = 17; v <= 22; ++v) {
        user.SevenDaysRewardGet()->SetValue(v);
        EXPECT_FALSE(Lit(RedPointCondition::Activity_SevenDayLogin)) << v;
    }
    user.SevenDaysRewardGet()->SetValue(3);
    EXPECT_TRUE(Lit(RedPointCondition::Activity_SevenDayLogin));
}

TEST_F(PurchaseRedPointsTest, SignInReadsTheBitAfterTheTableModulo32) {
    UserData& user = UserData::Instance();
    // The bit is the row count modulo 32: 7 rows read bit 7, and 33 rows read bit 33 % 32 = 1. A
    // set bit means taken. The loop variable hides the fixture's rows, hence this-> below.
    for (auto [rows, today] : {std::pair{7, 7}, std::pair{33, 1}}) {
        std::string contents;
        for (int day = 1; day <= rows; ++day)
            contents += (day > 1 ? "," : "") + ("\"" + std::to_string(day) + "\":{}");
        this->rows.Load<Config::DailyLoginTable>(R"({"Contents":{)" + contents + "}}");
        user.DailySignRewardGet()->SetValue(~(1 << today));  // every bit but today's
        user.RecalculateDailyLogin();
        EXPECT_TRUE(Lit(RedPointCondition::Activity_DailyLogin)) << rows;
        user.DailySignRewardGet()->SetValue(1 << today);
        EXPECT_FALSE(Lit(RedPointCondition::Activity_DailyLogin)) << rows;
    }
}

TEST_F(PurchaseRedPointsTest, CarnivalEntryIsClaimedByItsOwnBitOnly) {
    UserData& user = UserData::Instance();
    user.SetRegisterTime(Flint::ClientTime::Now() - platform::TimeSpan::FromDays(2));
    for (int d = 0; d < 7; ++d)
        user.SevenDaysCarnivalRewardGetObservable().push_back(MakeReactive<std::int32_t>(0));
    for (int d = 0; d < 7; ++d)
        user.SevenDaysCarnivalRewardGet()[static_cast<std::size_t>(d)] = 0b111;  // all claimed
    // Index 0 holds day 1, while the condition map is keyed by the day itself. Bit i stands for
    // entry i: with 0b100 entry 2 is claimed and entry 0 is finished but unclaimed, so day 1
    // lights. Day 2 has 0b111 and stays dark.
    user.SevenDaysCarnivalRewardGet()[0] = 0b100;  // day 1: entry 2 only
    user.RecalculateSevenDaysCarnival();
    EXPECT_TRUE(user.AllSevenDaysCarnivalCondition().at(1)->Value());  // entry 0 is open
    EXPECT_FALSE(user.AllSevenDaysCarnivalCondition().at(2)->Value());
    EXPECT_TRUE(Lit(RedPointCondition::Activity_SevenCarnival));

    // The plain value and its observable are kept equal. No recalculation follows, so it is the
    // SetValue on the observable that turns the flag off.
    user.SevenDaysCarnivalRewardGet()[0] = 0b101;
    user.SevenDaysCarnivalRewardGetObservable()[0]->SetValue(0b101);
    EXPECT_FALSE(Lit(RedPointCondition::Activity_SevenCarnival));  // entry 1 is not done

    // Exactly seven days after creation the carnival is over.
    user.SevenDaysCarnivalRewardGet()[0] = 0b100;
    user.SetRegisterTime(Flint::ClientTime::Now() - platform::TimeSpan::FromDays(7));
    user.RecalculateSevenDaysCarnival();
    EXPECT_FALSE(Lit(RedPointCondition::Activity_SevenCarnival));
    // A real change, from 0b101 to 0b100, that leaves entry 0 unclaimed again. During the carnival
    // it would light the flag; after the end it must not.
    user.SevenDaysCarnivalRewardGetObservable()[0]->SetValue(0b100);
    EXPECT_FALSE(Lit(RedPointCondition::Activity_SevenCarnival));
}

TEST_F(PurchaseRedPointsTest, BlackMarketLightsWhenTheGoodsExpire) {
    UserData& user = UserData::Instance();
    user.RecalculateBlackMarketRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::BlackMarket_Refresh));  // locked
    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(Config::SystemUnlockType::BlackMarket));
    // An expiry equal to the present moment does not count as expired; one second later it does.
    user.SetBlackExpireTime(Flint::ClientTime::Now());
    user.RecalculateBlackMarketRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::BlackMarket_Refresh));
    user.SetBlackExpireTime(Flint::ClientTime::Now() - platform::TimeSpan::FromSeconds(1));
    user.RecalculateBlackMarketRedPoint();
    EXPECT_TRUE(Lit(RedPointCondition::BlackMarket_Refresh));
    // The recalculation also records the lit state in the local data, with no call to
    // UpdateBClassRedpoint here.
    EXPECT_TRUE(LocalData::Instance().RedPointState().at(
        static_cast<std::int32_t>(RedPointCondition::BlackMarket_Refresh)));
}

TEST_F(PurchaseRedPointsTest, OnlineRewardDayCountsFromFiveOfTheCreationDate) {
    rows.Load<Config::OnlineRewardTable>(R"({"Contents":{
        "1":{"Online":[{"Time":10},{"Time":20}]},
        "2":{"Online":[{"Time":99}]}}})");
    const auto at = [](int day, int h, int m) {
        return platform::DateTime(2026, 3, day, h, m, 0, platform::DateTimeKind::Utc);
    };
    struct Case {
        platform::DateTime now;
        std::int32_t taken;
        bool lit;
        double reminderIn;  // minutes
    };
    // Day 1 lasts from 05:00 on the 10th to 05:00 on the 11th, so day 2 begins only 17 hours after
    // the creation at 12:00. The reminder is the last reward time plus the row's minutes: with 15
    // already waited, 10 gives -5, 99 gives 84 and 20 gives 5. A reminder is sent even when its
    // time has passed.
    for (const Case c : {
             Case{at(11, 4, 59), 0, true, -5},   // still day 1: 10 minutes, 15 waited
             Case{at(11, 5, 0), 0, false, 84},   // day 2: 99 minutes
             Case{at(11, 4, 59), -3, true, -5},  // a negative count picks the first
             Case{at(11, 4, 59), 1, false, 5},   // the second of day 1: 20 minutes
         }) {
        Flint::ClientTime::setTime(c.now);
        UserData& user = UserData::Instance();
        user.SetRegisterTime(at(10, 12, 0));
        user.SetLastOnlineRewardTime(c.now - platform::TimeSpan::FromMinutes(15));
        user.OnlineRewardCount()->SetValue(c.taken);
        // Cleared after the count is set, so that the single reminder expected below comes from
        // the recalculation.
        targets->reminders.clear();
        user.RecalculateOnlineRewardRedPoint();
        EXPECT_EQ(Lit(RedPointCondition::Online_Reward), c.lit) << c.now.Hour() << " " << c.taken;
        ASSERT_EQ(targets->reminders.size(), 1u);
        EXPECT_NEAR((targets->reminders[0].second - c.now).TotalMinutes(), c.reminderIn, 1e-6);
    }
    // The second reward comes due on a tick once its 20 minutes have passed.
    Flint::ClientTime::setTime(at(11, 4, 59) + platform::TimeSpan::FromMinutes(6));
    // The reward pending from the last case is due at 04:44 + 20 minutes = 05:04, and the clock
    // now reads 05:05. Day 2 has begun meanwhile, but without a recalculation the tick keeps to
    // the chosen reward; the 99 minutes of day 2 would not be over yet.
    for (int i = 0; i < 6; ++i)
        platform::Engine::Instance().Step(0.25f);
    EXPECT_TRUE(Lit(RedPointCondition::Online_Reward));
    UserData::Instance().OnlineRewardCount()->SetValue(2);  // day 1 is done
    UserData::Instance().RecalculateOnlineRewardRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::Online_Reward));
    // Never taken (the last time is the minimal date) with a reward due at once: its reminder, at
    // the first representable date, rounds below it on a clock with a part of a millisecond; the
    // first date is taken instead of an error.
    rows.Load<Config::OnlineRewardTable>(R"({"Contents":{"1":{"Online":[{"Time":0}]}}})");
    // 6000 ticks are 0.6 ms. The negative wait back to the first date then ends in .6 ms and
    // rounds to a whole millisecond further back, 0.4 ms before that date. The hour returns to
    // 04:59 so that day 1, the only row loaded now, applies.
    Flint::ClientTime::setTime(at(11, 4, 59) + platform::TimeSpan::FromTicks(6000));
    UserData::Instance().SetLastOnlineRewardTime(platform::DateTime::MinValue());
    UserData::Instance().OnlineRewardCount()->SetValue(0);
    targets->reminders.clear();
    UserData::Instance().RecalculateOnlineRewardRedPoint();
    EXPECT_TRUE(Lit(RedPointCondition::Online_Reward));
    ASSERT_EQ(targets->reminders.size(), 1u);
    EXPECT_EQ(targets->reminders[0].second, platform::DateTime::MinValue());
    UserData::Instance().ClearObservers();
}

TEST_F(PurchaseRedPointsTest, GrowthFoundationNeedsThePurchaseAndAReachedStep) {
    rows.Load<Config::GrowthRewardTable>(R"({"Contents":{
        "1":{"Level":0},
        "2":{"Level":1,"Rank":5},
        "3":{"Level":2,"Rank":0}}})");
    struct Case {
        std::int32_t taken;
        std::uint32_t level;
        std::uint32_t rank;
        bool lit;
    };
    UserData& user = UserData::Instance();
    // Bit 0 of the taken value is the purchase and bit n is row n, so 4 marks step 2 and 8 marks
    // step 3. Row 1 never lights the flag: its bit 1 is clear in the second case, which still
    // stays dark. A row's Level is compared with Level(), its Rank with CurrentLevel().
    for (const Case c : {Case{0, 9, 99, false},     // not bought
                         Case{1, 1, 4, false},      // step 2: rank 5 at level 1
                         Case{1, 1, 5, true},       //
                         Case{1 | 4, 1, 5, false},  // step 2 taken, step 3 not reached
                         Case{1 | 4, 2, 0, true},   // level 2 reached
                         Case{1 | 4 | 8, 9, 99, false}}) {
        user.GrowthFoundationRewardGet()->SetValue(c.taken);
        user.Level()->SetValue(c.level);
        user.CurrentLevel()->SetValue(c.rank);
        user.CalculateGrowthFoundationReward();
        EXPECT_EQ(Lit(RedPointCondition::Activity_GrowthFoundation_Reward), c.lit)
            << c.taken << " " << c.level << " " << c.rank;
    }
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
