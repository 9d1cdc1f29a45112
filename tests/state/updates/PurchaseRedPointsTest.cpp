// Red points of the login rewards: seven-day login, sign-in, carnival and black market.
#include <gtest/gtest.h>

#include "data/progression/SystemUnlockType.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data::ModelTest {
namespace {

class Activities final : public StateTargets {
public:
    std::int32_t DailyLoginEntryCount() override { return 7; }
    std::int32_t CarnivalEntryCount(std::int32_t) override { return 3; }
    bool IsCarnivalTaskComplete(std::int32_t, std::int32_t i) override { return i != 1; }
};

class PurchaseRedPointsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        StateTargets::Install(std::make_shared<Activities>());
        UserData::Instance().InitRedPointSubjects();
    }
    void TearDown() override {
        StateTargets::Install(nullptr);
        ModelFixture::TearDown();
    }
    static bool Lit(RedPointCondition c) {
        return UserData::Instance().RedPointSubjects().at(c)->Value();
    }
    PersistentFolder folder{"state_purchases"};
};

TEST_F(PurchaseRedPointsTest, SevenDayLoginIsDarkOnceTodayIsTaken) {
    UserData& user = UserData::Instance();
    user.RecalculateSevenDays();
    for (std::int32_t v = 17; v <= 22; ++v) {
        user.SevenDaysRewardGet()->SetValue(v);
        EXPECT_FALSE(Lit(RedPointCondition::Activity_SevenDayLogin)) << v;
    }
    user.SevenDaysRewardGet()->SetValue(3);
    EXPECT_TRUE(Lit(RedPointCondition::Activity_SevenDayLogin));
}

TEST_F(PurchaseRedPointsTest, SignInReadsTheBitAfterTheTable) {
    UserData& user = UserData::Instance();
    user.DailySignRewardGet()->SetValue(0x7F);  // the seven entries
    user.RecalculateDailyLogin();
    EXPECT_TRUE(Lit(RedPointCondition::Activity_DailyLogin));
    user.DailySignRewardGet()->SetValue(0x80);
    EXPECT_FALSE(Lit(RedPointCondition::Activity_DailyLogin));
}

TEST_F(PurchaseRedPointsTest, CarnivalEntryIsClaimedByItsOwnBitOnly) {
    UserData& user = UserData::Instance();
    user.SetRegisterTime(Flint::ClientTime::Now() - platform::TimeSpan::FromDays(2));
    for (int d = 0; d < 7; ++d)
        user.SevenDaysCarnivalRewardGetObservable().push_back(MakeReactive<std::int32_t>(0));
    for (int d = 0; d < 7; ++d)
        user.SevenDaysCarnivalRewardGet()[static_cast<std::size_t>(d)] = 0b111;  // all claimed
    user.SevenDaysCarnivalRewardGet()[0] = 0b100;  // day 1: entry 2 only
    user.RecalculateSevenDaysCarnival();
    EXPECT_TRUE(user.AllSevenDaysCarnivalCondition().at(1)->Value());  // entry 0 is open
    EXPECT_FALSE(user.AllSevenDaysCarnivalCondition().at(2)->Value());
    EXPECT_TRUE(Lit(RedPointCondition::Activity_SevenCarnival));

    user.SevenDaysCarnivalRewardGet()[0] = 0b101;
    user.SevenDaysCarnivalRewardGetObservable()[0]->SetValue(0b101);
    EXPECT_FALSE(Lit(RedPointCondition::Activity_SevenCarnival));  // entry 1 is not done

    // Exactly seven days after creation the carnival is over.
    user.SevenDaysCarnivalRewardGet()[0] = 0b100;
    user.SetRegisterTime(Flint::ClientTime::Now() - platform::TimeSpan::FromDays(7));
    user.RecalculateSevenDaysCarnival();
    EXPECT_FALSE(Lit(RedPointCondition::Activity_SevenCarnival));
    user.SevenDaysCarnivalRewardGetObservable()[0]->SetValue(0b100);
    EXPECT_FALSE(Lit(RedPointCondition::Activity_SevenCarnival));
}

TEST_F(PurchaseRedPointsTest, BlackMarketLightsWhenTheGoodsExpire) {
    UserData& user = UserData::Instance();
    user.RecalculateBlackMarketRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::BlackMarket_Refresh));  // locked
    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(Config::SystemUnlockType::BlackMarket));
    user.SetBlackExpireTime(Flint::ClientTime::Now());
    user.RecalculateBlackMarketRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::BlackMarket_Refresh));
    user.SetBlackExpireTime(Flint::ClientTime::Now() - platform::TimeSpan::FromSeconds(1));
    user.RecalculateBlackMarketRedPoint();
    EXPECT_TRUE(Lit(RedPointCondition::BlackMarket_Refresh));
    EXPECT_TRUE(LocalData::Instance().RedPointState().at(
        static_cast<std::int32_t>(RedPointCondition::BlackMarket_Refresh)));
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
