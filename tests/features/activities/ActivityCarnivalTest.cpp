// The seven-day carnival's completion test: days opening from the registration date, each day's
// value against its target, and the store's red point asking it with no page open.
#include <gtest/gtest.h>

#include "data/activities/FestivalRewardTable.h"
#include "features/activities/ActivityFeature.h"
#include "features/activities/ActivitySevenDaysCarnivalLogic.h"
#include "framework/ClientTime.h"
#include "state/model/BossFightData.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "support/TableRows.h"

namespace Orvex::Activities::test {
namespace {

using platform::DateTime;
using platform::DateTimeKind;

// Day 1 a zero target, day 2 level 5, day 3 upgrades to 10, day 4 three duel wins, day 5 boss 2
// step 2, day 6 two supporters, day 7 three claims.
constexpr const char* kTasks = R"({"Contents": {
  "1": {"Festival": [{"Detail": "d1_{0}", "Param": 0, "Reward": {"Item": 100003, "Num": "5"}},
                     {"Detail": "d1_{0}", "Param": 10, "Reward": {"Item": 100003, "Num": "5"}}]},
  "2": {"Festival": [{"Detail": "d2_{0}", "Param": 5, "Reward": {"Item": 100003, "Num": "5"}}]},
  "3": {"Festival": [{"Detail": "d3_{0}", "Param": 10, "Reward": {"Item": 100003, "Num": "5"}},
                     {"Detail": "d3_{0}", "Param": -1, "Reward": {"Item": 100003, "Num": "5"}}]},
  "4": {"Festival": [{"Detail": "d4_{0}", "Param": 3, "Reward": {"Item": 100003, "Num": "5"}}]},
  "5": {"Festival": [{"Detail": "d5_{0}", "Param": 5, "Reward": {"Item": 100003, "Num": "5"}}]},
  "6": {"Festival": [{"Detail": "d6_{0}", "Param": 2, "Reward": {"Item": 100003, "Num": "5"}}]},
  "7": {"Festival": [{"Detail": "d7_{0}", "Param": 3, "Reward": {"Item": 100003, "Num": "5"}}]}}})";

class ActivityCarnival : public Data::ModelTest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        rows.Load<Config::FestivalRewardTable>(kTasks);
        Data::UserData& user = Data::UserData::Instance();
        Flint::ClientTime::setTime(DateTime(2026, 3, 10, 9, 0, 0, DateTimeKind::Utc));
        user.SetRegisterTime(DateTime(2026, 3, 10, 8, 0, 0, DateTimeKind::Utc));
        user.Floor()->SetValue(1);
        user.CurrentLevel()->SetValue(30);
        for (int slot = 1; slot <= 8; ++slot)
            user.Upgrade(slot)->SetValue(0);
        user.TotalDuelWinCount()->SetValue(0);
        user.BossFightData()->Contents()->Clear();
        user.SevenDaysCarnivalRewardGet().assign(7, 0);
    }
    void TearDown() override {
        Data::StateTargets::InstallCarnivalCheck({});
        ModelFixture::TearDown();
    }
    struct Result {
        bool complete;
        std::int32_t current;
        std::int32_t total;
        bool operator==(const Result&) const = default;
    };
    static Result Check(std::int32_t day, std::int32_t index) {
        Result r{};
        r.complete = ActivitySevenDaysCarnivalLogic::IsTaskComplete(day, index, r.current, r.total);
        return r;
    }

    TestSupport::TableRows rows;
};

TEST_F(ActivityCarnival, OnTheRegistrationDayOnlyDaysOneAndSevenAreOpen) {
    EXPECT_EQ(ActivitySevenDaysCarnivalLogic::DaysSinceRegistration(), 0);
    // The hero's level is past day 2's target, but the day has not come.
    EXPECT_EQ(Check(2, 0), (Result{false, 0, 0}));
    EXPECT_EQ(Check(1, 0), (Result{true, 0, 0}));  // no floor passed, target 0
    EXPECT_EQ(Check(1, 1), (Result{false, 0, 10}));
    EXPECT_EQ(Check(7, 0), (Result{false, 0, 3}));
    // The calendar day turns at midnight, whatever the hour of registration.
    Flint::ClientTime::setTime(DateTime(2026, 3, 11, 0, 0, 1, DateTimeKind::Utc));
    EXPECT_EQ(Check(2, 0), (Result{true, 30, 5}));
}

TEST_F(ActivityCarnival, EachDayComparesItsOwnValue) {
    Flint::ClientTime::setTime(DateTime(2026, 3, 16, 12, 0, 0, DateTimeKind::Utc));
    Data::UserData& user = Data::UserData::Instance();
    const std::uint32_t levels[] = {10, 12, 9, 10, 10, 10, 10, 10};
    for (int slot = 1; slot <= 8; ++slot)
        user.Upgrade(slot)->SetValue(levels[slot - 1]);
    EXPECT_EQ(Check(3, 0), (Result{false, 7, 8}));
    EXPECT_EQ(Check(3, 1), (Result{true, 8, 8}));  // a negative target counts every slot

    user.TotalDuelWinCount()->SetValue(3);
    EXPECT_EQ(Check(4, 0), (Result{true, 3, 3}));

    // Param 5 is boss 2, step 2: no entry for boss 2 counts 0.
    user.BossFightData()->Contents()->Set(1, Data::MakeReactive<std::int32_t>(3));
    EXPECT_EQ(Check(5, 0), (Result{false, 0, 2}));
    user.BossFightData()->Contents()->Set(2, Data::MakeReactive<std::int32_t>(2));
    EXPECT_EQ(Check(5, 0), (Result{true, 2, 2}));

    // Day 7 counts the claims of every day, its own included.
    user.SevenDaysCarnivalRewardGet() = {0b11, 0, 0, 0, 0, 0, 0b1};
    EXPECT_EQ(Check(7, 0), (Result{true, 3, 3}));

    user.Floor()->SetValue(12);
    EXPECT_EQ(Check(1, 1), (Result{true, 11, 10}));
    // A task the day lacks is not complete.
    EXPECT_EQ(Check(6, 4), (Result{false, 0, 0}));
}

TEST_F(ActivityCarnival, TheStoreAsksTheInstalledTest) {
    ActivityFeature::InstallCarnivalCheck();
    auto& targets = Data::StateTargets::Current();
    EXPECT_TRUE(targets.IsCarnivalTaskComplete(1, 0));
    EXPECT_FALSE(targets.IsCarnivalTaskComplete(1, 1));
    EXPECT_FALSE(targets.IsCarnivalTaskComplete(2, 0));
}

}  // namespace
}  // namespace Orvex::Activities::test
