// The daily-gift red point: lit by an even hour that began since the previous tick, against the
// gift's last refresh.
#include <gtest/gtest.h>

#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/updates/RedPointCondition.h"

namespace Orvex::Data::ModelTest {
namespace {

using platform::DateTime;
using platform::DateTimeKind;

class ActivityRedPointsTest : public ModelFixture {
protected:
    PersistentFolder folder{"state_activities"};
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
    for (const Case c : {
             Case{at(10, 9, 59, 59), at(10, 8, 0, 0), true},    // 10:00 passed between ticks
             Case{at(10, 9, 59, 59), at(10, 9, 59, 0), true},   // refreshed before 10:00
             Case{at(10, 10, 59, 59), at(10, 8, 0, 0), false},  // 11:00 is odd
             Case{at(10, 23, 59, 59), at(10, 21, 0, 0),
                  true},  // 00:00: before 22:00 the day before
             Case{at(10, 23, 59, 59), at(10, 22, 30, 0), false},  // refreshed after 22:00
         }) {
        ModelFixture::SetUp();
        Flint::ClientTime::setTime(c.start);
        UserData& user = UserData::Instance();
        user.InitRedPointSubjects();
        LocalData::Instance()
            .RedPointState()[static_cast<std::int32_t>(RedPointCondition::Activity_DailyGift)] =
            false;  // acknowledged before
        user.DailyGiftData()->SetLastRefreshTime(c.lastRefresh);
        user.RecalculateActivityDailyGift();
        const auto& flag = user.RedPointSubjects().at(RedPointCondition::Activity_DailyGift);
        for (int i = 0; i < 8; ++i)
            platform::Engine::Instance().Step(0.25f);
        EXPECT_EQ(flag->Value(), c.lit) << c.start.Hour() << " " << c.lastRefresh.Hour();
        if (c.lit) {
            EXPECT_TRUE(LocalData::Instance().RedPointState().at(
                static_cast<std::int32_t>(RedPointCondition::Activity_DailyGift)));
        }
        user.ClearObservers();
    }
}

TEST_F(ActivityRedPointsTest, DailyGiftIsLitUntilFirstRecorded) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    user.RecalculateActivityDailyGift();
    EXPECT_TRUE(user.RedPointSubjects().at(RedPointCondition::Activity_DailyGift)->Value());
    user.ClearObservers();
}

TEST_F(ActivityRedPointsTest, TreasureNeedsAChestAndAKeyAndTheVowItsItem) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    user.RecalculateTreasureBoxReward();
    user.RecalculateActivityVow();
    user.RecalculateDailyActivityTicket();
    const auto lit = [&](RedPointCondition c) { return user.RedPointSubjects().at(c)->Value(); };
    AddItem(user, 300000, 1);
    EXPECT_FALSE(lit(RedPointCondition::Activity_TreasureBoxReward));
    AddItem(user, 300001, 2);
    EXPECT_TRUE(lit(RedPointCondition::Activity_TreasureBoxReward));
    AddItem(user, 300000, 0);
    EXPECT_FALSE(lit(RedPointCondition::Activity_TreasureBoxReward));
    EXPECT_FALSE(lit(RedPointCondition::Activity_Vow));
    AddItem(user, 300004, 1);
    EXPECT_TRUE(lit(RedPointCondition::Activity_Vow));
    EXPECT_TRUE(lit(RedPointCondition::Activity2Ticket));
    user.ActivityDatas2()->IsTicketGet()->SetValue(true);
    EXPECT_FALSE(lit(RedPointCondition::Activity2Ticket));
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
