// Tower floors by Floor, the rebirth reward, and the tower monster and supporter buffs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "data/idle/TowerMonsterTable.h"
#include "data/idle/TowerStageTable.h"
#include "data/idle/TowerSupporterTable.h"
#include "IdleTestSupport.h"

namespace Orvex::Config {
namespace {

class TowerStageTest : public ::testing::Test {
protected:
    IdleTest::TableSet tables;

    // Floors 1 to 10 (key = floor) with the given BossReward and RewardMultiple per floor.
    static std::string Floors(const std::map<std::uint32_t, std::pair<int, float>>& special,
                              std::uint32_t count = 10) {
        std::string json = R"({"Contents":{)";
        for (std::uint32_t f = 1; f <= count; ++f) {
            auto it = special.find(f);
            // Floors not named in special pay 0 and multiply by 1, so only the listed floors shape
            // an expected result.
            const int reward = it == special.end() ? 0 : it->second.first;
            const float multiple = it == special.end() ? 1.0f : it->second.second;
            // The comma goes before each row but the first, since JSON allows none after the last.
            if (f > 1)
                json += ",";
            json += "\"" + std::to_string(f) + R"(":{"Floor":)" + std::to_string(f) +
                    R"(,"BossReward":)" + std::to_string(reward) + R"(,"RewardMultiple":)" +
                    std::to_string(multiple) + "}";
        }
        return json + "}}";
    }
};

// The rewards of floors 1 up to the current one are added, and the sum is then multiplied by the
// current floor's own multiple. Earlier multiples do not count: at floor 10 the result is (10 +
// 10) × 1.5 = 30, not 10 × 1.0 + 10 × 1.5 = 25.
TEST_F(TowerStageTest, RebirthRewardSumsFloorsUpToTheCurrentOneTimesItsMultiple) {
    auto table = tables.Load<TowerStageTable>(Floors({{5, {10, 1.0f}}, {10, {10, 1.5f}}}));
    ASSERT_NE(table, nullptr);
    const platform::OrderedMap<std::uint32_t, float> buffs{{300, 0.5f}};  // buffs take no part
    // Floor 7 pays nothing itself, so the 10 of floor 5 is all there is.
    EXPECT_EQ(table->CalculateRebirthReward(7, buffs), 10);
    EXPECT_EQ(table->CalculateRebirthReward(10, buffs), 30);
    EXPECT_EQ(table->CalculateRebirthReward(5, buffs),
              10);  // the current floor's own reward counts
    // Floors 0 and 11 have no row, and a current floor without a row gives 0 rather than an error.
    EXPECT_EQ(table->CalculateRebirthReward(0, buffs), 0);
    EXPECT_EQ(table->CalculateRebirthReward(11, buffs), 0);
}

TEST_F(TowerStageTest, RebirthRewardTruncatesAndSkipsGaps) {
    // Floor 3 missing: it adds nothing below, and as the current floor it gives 0.
    auto table = tables.Load<TowerStageTable>(
        R"({"Contents":{"1":{"Floor":1,"BossReward":10,"RewardMultiple":1},"2":{"Floor":2,"BossReward":13,"RewardMultiple":1.3},
          "4":{"Floor":4,"BossReward":0,"RewardMultiple":0}}})");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->CalculateRebirthReward(2, {}), 29);  // 23 × 1.3 = 29.9
    EXPECT_EQ(table->CalculateRebirthReward(3, {}), 0);
    // The rewards below still add up to 23, but the multiple of the current floor applies to all
    // of it.
    EXPECT_EQ(table->CalculateRebirthReward(4, {}), 0);  // RewardMultiple 0
}

// Key and Floor disagree on purpose: key 1 holds floor 3 and key 9 holds floor 1. A lookup by key
// would find something for 9 and the wrong row for 1.
TEST_F(TowerStageTest, FloorsAreFoundByTheirFloorNotTheirKey) {
    auto table = tables.Load<TowerStageTable>(
        R"({"Contents":{"1":{"Floor":3,"Map":7},"9":{"Floor":1,"Map":5}}})");
    ASSERT_NE(table, nullptr);
    // The highest Floor value, not the number of rows, which is 2, nor the highest key, which is
    // 9.
    EXPECT_EQ(table->MaxFloor(), 3u);
    ASSERT_NE(table->GetStageByFloor(3), nullptr);
    EXPECT_EQ(table->GetStageByFloor(3)->map(), 7u);
    EXPECT_EQ(table->GetStageByFloor(9), nullptr);
    EXPECT_EQ(table->GetStageByFloor(0), nullptr);
    EXPECT_EQ(table->GetStageByFloor(4), nullptr);
    // Two rows for one floor would make the lookup ambiguous, so the load itself throws; a table
    // without rows is refused as well.
    EXPECT_ANY_THROW(
        tables.Load<TowerStageTable>(R"({"Contents":{"1":{"Floor":2},"2":{"Floor":2}}})"));
    EXPECT_ANY_THROW(tables.Load<TowerStageTable>(R"({"Contents":{}})"));
}

TEST_F(TowerStageTest, MonsterBuffsNeedRowOneAndSupporterBuffsGoByQuality) {
    auto monsters = tables.Load<TowerMonsterTable>(
        R"({"Contents":{"1":{"MonsterProperty":[1,2],"BossProperty":[3]}}})");
    ASSERT_NE(monsters, nullptr);
    EXPECT_EQ(monsters->GetMonsterProperty().size(), 2);
    EXPECT_EQ(monsters->GetBossProperty().Get(0), 3u);
    auto withoutRowOne =
        tables.Load<TowerMonsterTable>(R"({"Contents":{"2":{"MonsterProperty":[1]}}})");
    ASSERT_NE(withoutRowOne, nullptr);  // the missing row fails at every call, not at preparation
    EXPECT_THROW(withoutRowOne->GetMonsterProperty(), std::out_of_range);
    EXPECT_THROW(withoutRowOne->GetBossProperty(), std::out_of_range);

    auto supporters = tables.Load<TowerSupporterTable>(R"({"Contents":{"4":{"Property":[5,6]}}})");
    ASSERT_NE(supporters, nullptr);
    EXPECT_EQ(supporters->GetSupporterProperties(4).size(), 2);
    // A quality without a row gives an empty list, unlike the monster table above, which throws.
    EXPECT_TRUE(supporters->GetSupporterProperties(3).empty());
}

}  // namespace
}  // namespace Orvex::Config
