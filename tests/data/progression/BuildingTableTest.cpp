// Buildings: level maps, caps, and the production count with its reward time, on the one-level
// path and across an upgrade.
#include <string>

#include <gtest/gtest.h>

#include "../idle/IdleTestSupport.h"
#include "data/core/SystemLimitSources.h"
#include "data/core/SystemLimitTable.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/IBuildingData.h"
#include "data/progression/MainCastleRewardTable.h"
#include "data/progression/ProgressionSources.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using platform::DateTime;

// A building record with settable answers, counting reads.
struct FakeBuilding final : Data::IBuildingData {
    // Matches the key "3" under which the fixture's Load stores its rows.
    std::uint32_t id = 3;
    // During a count across an upgrade this is the level after it, and the level below supplies
    // the earlier production.
    std::uint32_t level = 1;
    std::int32_t expansions = 0;
    // Empty means the reward was never collected.
    std::optional<DateTime> lastReward;
    // Empty means there is no upgrade to split the production at.
    std::optional<DateTime> upgradeEnd;
    std::uint32_t ID() const override { return id; }
    std::uint32_t GetLevel() const override { return level; }
    std::int32_t GetExpendTimes() const override { return expansions; }
    std::optional<DateTime> GetLastRewardTime() const override { return lastReward; }
    std::optional<DateTime> GetLastEndUpgradeTime() const override { return upgradeEnd; }
};

// Every time falls on the same day, so the elapsed hours in a test are the plain difference of the
// arguments.
DateTime At(int hour, int minute = 0, int second = 0) {
    return DateTime(2024, 1, 1, hour, minute, second);
}

class BuildingTableTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the sources are installed again and the table
    // set starts anew every time.
    void SetUp() override { InstallProgressionSources(); }

    // Wraps the rows as building 3. Several levels are passed as one string joined by commas.
    std::shared_ptr<const BuildingTable> Load(const std::string& levels) {
        return tables.Load<BuildingTable>(R"({"Contents":{"3":{"Name":"castle","Building":[)" +
                                          levels + "]}}}");
    }
    // The output is the amount per hour and the reserves are the storage before expansions.
    // std::to_string writes a double with six decimals, so 7 becomes 7.000000, which is still
    // valid JSON.
    static std::string Level(int level, double output, int reserves) {
        return R"({"Level":)" + std::to_string(level) +
               R"(,"Production":{"Item":100001,"OutPut":)" + std::to_string(output) +
               R"(,"Reserves":)" + std::to_string(reserves) + "}}";
    }

    IdleTest::TableSet tables;
};

TEST_F(BuildingTableTest, LevelsAreFoundByTheirLevelAndMissingOnesNameTheBuilding) {
    // The rows are stored as 7, 1, 4, so a lookup by position or one that relies on sorted rows
    // would return the wrong level.
    auto table = Load(R"({"Level":7},{"Level":1,"Cost":[{"ItemId":5,"Num":"3"}]},{"Level":4})");
    const OneBuilding& row = table->GetBuildingConfigByID(3);
    EXPECT_EQ(table->BuildingId(row), 3u);
    for (std::uint32_t level : {1u, 4u, 7u})
        EXPECT_EQ(table->GetOneBuildingConfigByItsLevel(row, level).level(), level);
    // Level 2 lies between existing rows but has none itself. The lookup throws instead of falling
    // back to a neighbour.
    EXPECT_EQ(ErrorOf([&] { table->GetOneBuildingConfigByItsLevel(row, 2); }),
              "Id为3的建筑没有等级为2的配置信息。");
    EXPECT_EQ(ErrorOf([&] { table->GetBuildingConfigByID(9); }), "没有ID为9的建筑配置。");
    // Costs are returned as a map from item to amount. A level without costs gives an empty map,
    // not an error.
    EXPECT_EQ(table->GetCosts(table->GetOneBuildingConfigByItsLevel(row, 1)).at(5), 3);
    EXPECT_TRUE(table->GetCosts(table->GetOneBuildingConfigByItsLevel(row, 4)).empty());
}

TEST_F(BuildingTableTest, DuplicateLevelsOrCostItemsFailAndKeepTheOldTable) {
    // Held to compare pointers at the end: after both failed loads the current instance must still
    // be this very object.
    auto old = Load(Level(1, 1, 1));
    EXPECT_THROW(Load(R"({"Level":1},{"Level":1})"), std::exception);
    EXPECT_THROW(Load(R"({"Level":1,"Cost":[{"ItemId":5,"Num":"1"},{"ItemId":5,"Num":"2"}]})"),
                 std::exception);
    EXPECT_EQ(BuildingTable::Instance(), old);
}

TEST_F(BuildingTableTest, MaxLevelFollowsTheLimitsNoHigherThanTheHighestRow) {
    auto table =
        tables.Load<BuildingTable>(R"({"Contents":{"1":{"Building":[{"Level":1},{"Level":5}]},
      "3":{"Building":[{"Level":1},{"Level":9}]},"7":{"Building":[{"Level":3}]}}})");
    // With no limit table loaded, the highest row alone decides: 9 for building 3 and 5 for
    // building 1.
    tables.Drop<SystemLimitTable>();
    EXPECT_EQ(table->GetMaxLevel(table->GetBuildingConfigByID(3)), 9u);
    EXPECT_EQ(table->GetMaxLevel(table->GetBuildingConfigByID(1)), 5u);
    // Building 3 takes the smaller of the limit 6 and its top row 9. Building 7 gets 1 although
    // its only row is level 3, so the result need not have a row of its own.
    tables.Load<SystemLimitTable>(R"({"Contents":{"1":{"MaxMainCastleLevel":6}}})");
    EXPECT_EQ(table->GetMaxLevel(table->GetBuildingConfigByID(3)), 6u);
    EXPECT_EQ(table->GetMaxLevel(table->GetBuildingConfigByID(1)), 1u);  // not 2 to 6: always 1
    EXPECT_EQ(table->GetMaxLevel(table->GetBuildingConfigByID(7)), 1u);
    // A limit above the highest row stops at that row: the level after it has no row to read.
    tables.Load<SystemLimitTable>(R"({"Contents":{"1":{"MaxMainCastleLevel":12}}})");
    EXPECT_EQ(table->GetMaxLevel(table->GetBuildingConfigByID(3)), 9u);
}

TEST_F(BuildingTableTest, CapacityTruncatesTheSinglePrecisionProduct) {
    struct Case {
        int reserves, expansions, capacity;
    };
    // The rows fit a factor of 1 + 0.2 per expansion: 100 x 1.6 = 160 and 7 x 2.8 = 19.6, cut to
    // 19. For 45 x 2.6 the exact product is 117, but in single precision it lands just below and
    // truncates to 116. Computing in double or rounding would break that row.
    for (const Case& c :
         {Case{100, 3, 160}, {333, 7, 799}, {7, 9, 19}, {45, 8, 116}, {100, 0, 100}}) {
        OneBuilding::OneLevelBuilding level;
        level.mutable_production()->set_reserves(c.reserves);
        EXPECT_EQ(BuildingTable::Capacity(level, c.expansions), c.capacity)
            << c.reserves << " x " << c.expansions;
    }
}

TEST_F(BuildingTableTest, RewardCountWithinOneLevel) {
    auto table = Load(Level(1, 7, 100));
    const OneBuilding& row = table->GetBuildingConfigByID(3);
    FakeBuilding b;
    DateTime rewardTime;

    EXPECT_EQ(table->GetRewardCount(row, At(12), b, rewardTime), 0);  // never collected
    EXPECT_EQ(rewardTime, At(12));

    b.lastReward = At(0);
    // 80 minutes at 7 an hour make 9.33, so 9 are paid. The reward time moves only to the moment
    // the ninth was finished, 9/7 hours or 1:17:08.571, so the started tenth is not lost.
    EXPECT_EQ(table->GetRewardCount(row, At(1, 20), b, rewardTime), 9);
    EXPECT_EQ(rewardTime, At(1, 17, 8).AddMilliseconds(571));
    // 20 hours would make 140, but storage stops at 100. The time then moves to now, and the
    // excess is dropped.
    EXPECT_EQ(table->GetRewardCount(row, At(20), b, rewardTime), 100);  // full storage
    EXPECT_EQ(rewardTime, At(20));

    // A clock before the last collection: nothing within one unit's time, a negative count beyond it.
    b.lastReward = At(10);
    // Five minutes back is -0.58 units, which truncates toward zero. A full hour back gives -7.
    EXPECT_EQ(table->GetRewardCount(row, At(9, 55), b, rewardTime), 0);
    EXPECT_EQ(table->GetRewardCount(row, At(9), b, rewardTime), -7);

    // An upgrade end equal to either bound keeps the one-level path.
    b.lastReward = At(0);
    // The building is at level 1, so taking the upgrade path by mistake would ask for level 0 and
    // throw.
    for (DateTime end : {At(0), At(1, 20)}) {
        b.upgradeEnd = end;
        EXPECT_EQ(table->GetRewardCount(row, At(1, 20), b, rewardTime), 9);
    }
}

TEST_F(BuildingTableTest, RewardCountAcrossAnUpgrade) {
    auto table = Load(Level(1, 10, 100) + "," + Level(2, 20, 200));
    const OneBuilding& row = table->GetBuildingConfigByID(3);
    FakeBuilding b;
    b.level = 2;
    b.lastReward = At(0);
    DateTime rewardTime;

    // 6 hours at 10 plus 3 hours at 20 make 60 + 60 = 120.
    b.upgradeEnd = At(6);  // old storage not full: its fractional production carries over
    EXPECT_EQ(table->GetRewardCount(row, At(9), b, rewardTime), 120);
    EXPECT_EQ(rewardTime, At(9));

    // 12 hours at 10 would be 120, but the old level stores only 100. The new level adds 1.5 hours
    // at 20, which is 30, for 130 in total.
    b.upgradeEnd = At(12);  // old storage filled first: its capacity plus whole new units
    EXPECT_EQ(table->GetRewardCount(row, At(13, 30), b, rewardTime), 130);
    EXPECT_EQ(rewardTime, At(13, 30));
    // 100 plus 11 hours at 20 would be 320, so the new level's storage of 200 caps it.
    EXPECT_EQ(table->GetRewardCount(row, At(23), b, rewardTime), 200);
    EXPECT_EQ(rewardTime, At(23));

    b.level = 1;  // level 1 across an upgrade needs a row for level 0
    EXPECT_EQ(ErrorOf([&] { table->GetRewardCount(row, At(13), b, rewardTime); }),
              "Id为3的建筑没有等级为0的配置信息。");
}

TEST_F(BuildingTableTest, ALevelThatProducesNothingCountsNothing) {
    // With an output of 0 no time per unit exists to work back from, so the count is 0 and the
    // reward time simply becomes now.
    auto table = Load(Level(1, 0, 50));
    FakeBuilding b;
    b.lastReward = At(0);
    DateTime rewardTime;
    EXPECT_EQ(table->GetRewardCount(table->GetBuildingConfigByID(3), At(5), b, rewardTime), 0);
    EXPECT_EQ(rewardTime, At(5));
}

TEST_F(BuildingTableTest, AFarOffClockSaturatesInsteadOfOverflowing) {
    // Nearly ten thousand years at a billion an hour is about 9e16 units, far past 32 bits. The
    // result must stop at the storage, which is the largest 32-bit value.
    auto table = Load(Level(1, 1e9, 2147483647));
    FakeBuilding b;
    b.lastReward = DateTime(1, 1, 1, 0, 0, 0);
    DateTime rewardTime;
    EXPECT_EQ(table->GetRewardCount(table->GetBuildingConfigByID(3), DateTime(9999, 1, 1, 0, 0, 0),
                                    b, rewardTime),
              2147483647);
}

TEST_F(BuildingTableTest, DailyCastleRewardByLevel) {
    // Level 2 is missing between two existing levels and must throw, not borrow the reward of
    // level 1.
    auto table = tables.Load<MainCastleRewardTable>(R"({"Contents":{"1":"100","3":"300"}})");
    EXPECT_EQ(table->GetReward(3), 300);
    EXPECT_EQ(ErrorOf([&] { table->GetReward(2); }), "没有等级为2的每日奖励领取配置");
}

}  // namespace
}  // namespace Orvex::Config
