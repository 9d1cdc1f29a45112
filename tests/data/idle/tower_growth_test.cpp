// The tower rank curve, the experience multiplier by magic cores spent and the rebirth levels.
#include <gtest/gtest.h>

#include "data/idle/TowerExpTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerRebirthSkillTable.h"
#include "IdleTestSupport.h"

namespace Orvex::Config {
namespace {

// Checks the lookups behind tower growth: total experience to rank and progress inside the rank,
// magic cores spent to an experience multiple, and rebirth level to its floors. Each test loads
// its own small JSON table and then asks it at and around the borders. Several tables are stored
// out of order on purpose, because the rank curve must sort itself out while the multiple depends
// on the stored order. Faulty tables have to fail while loading, before a lookup can use them.
class TowerGrowthTest : public ::testing::Test {
protected:
    IdleTest::TableSet tables;

    // Ranks 1, 2 and 3 ending at 100, 250 and 450 (the curve's worked example), stored out of order.
    static constexpr const char* kCurve =
        R"({"Contents":{"1":{"Properties":[7,8],"RankExp":[{"Rank":2,"Exp":250},{"Rank":1,"Exp":100},{"Rank":3,"Exp":450}]}}})";
};

TEST_F(TowerGrowthTest, RankAndExperienceInsideTheRankFollowTheCurve) {
    auto table = tables.Load<TowerHeroUpgradeTable>(kCurve);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->MinRank(), 1u);
    EXPECT_EQ(table->MaxRank(), 3u);
    struct Case {
        double total;
        std::uint32_t rank;
        double current;
    };
    // A rank's Exp is the total at which it ends, so 100 already opens rank 2 and 249 is 149 into
    // it. Above the top the bar stops at 450 - 250 = 200, and a negative total stays in rank 1 and
    // comes back unchanged.
    for (const Case& c :
         {Case{0, 1, 0}, Case{99.5, 1, 99.5}, Case{100, 2, 0}, Case{249, 2, 149}, Case{250, 3, 0},
          Case{450, 3, 200}, Case{1000, 3, 200}, Case{-5, 1, -5}}) {
        EXPECT_EQ(table->GetRank(c.total), c.rank) << c.total;
        EXPECT_EQ(table->GetCurrentExpByTotalExp(c.total), c.current) << c.total;
    }
    // The answer is the total at which a rank begins. Ranks 0 and 1 both begin at 0, and rank 4,
    // one past the top, answers with the end of rank 3.
    EXPECT_EQ(table->GetNeededExpOfRank(0), 0);
    EXPECT_EQ(table->GetNeededExpOfRank(1), 0);
    EXPECT_EQ(table->GetNeededExpOfRank(2), 100);
    EXPECT_EQ(table->GetNeededExpOfRank(3), 250);
    EXPECT_EQ(table->GetNeededExpOfRank(4), 450);
    // An upgrade costs the difference between neighbouring ends, such as 250 - 100 = 150 for rank
    // 2.
    EXPECT_EQ(table->GetNeededExpOfUpgrade(1), 100);
    EXPECT_EQ(table->GetNeededExpOfUpgrade(2), 150);
    EXPECT_EQ(table->GetNeededExpOfUpgrade(3), 200);
    try {
        // Unlike the lookup of a rank's start, which accepts 4, this one throws for a rank without
        // a row.
        table->GetNeededExpOfUpgrade(4);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "未能找到等级4的升级配置");
    }
    EXPECT_EQ(
        std::vector<std::uint32_t>(table->GetProperties().begin(), table->GetProperties().end()),
        (std::vector<std::uint32_t>{7, 8}));
}

TEST_F(TowerGrowthTest, AOneRankCurveAnswersTotalsAboveItsTop) {
    // The bar above a lone top rank stays full instead of failing on the missing rank below it.
    auto table = tables.Load<TowerHeroUpgradeTable>(
        R"({"Contents":{"1":{"RankExp":[{"Rank":1,"Exp":100}]}}})");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetCurrentExpByTotalExp(150), 100);
    // Exactly 100 also reads as a full bar: there is no second rank to move on to, so progress
    // doesn't restart at 0.
    EXPECT_EQ(table->GetCurrentExpByTotalExp(100), 100);
}

TEST_F(TowerGrowthTest, BrokenCurvesFailPreparationAndPublishNothing) {
    // In order: no row under key 1, a row without a rank curve, two ranks ending at the same
    // total, and the same rank listed twice.
    for (const char* rows :
         {R"({"Contents":{"2":{"RankExp":[{"Rank":1,"Exp":100}]}}})",
          R"({"Contents":{"1":{"Properties":[1]}}})",
          R"({"Contents":{"1":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":2,"Exp":100}]}}})",
          R"({"Contents":{"1":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":1,"Exp":200}]}}})"}) {
        EXPECT_ANY_THROW(tables.Load<TowerHeroUpgradeTable>(rows)) << rows;
        // A failed load must leave the instance null, so that no half-prepared curve can be picked
        // up through it.
        EXPECT_EQ(TowerHeroUpgradeTable::Instance(), nullptr) << rows;
    }
}

TEST_F(TowerGrowthTest, ExpMultipleTakesTheLastQualifyingTierInStoredOrderAndNeverLowers) {
    // The costs are stored as 100, 500, 200. Spending 600 qualifies for all three, and the last
    // one stored decides, not the dearest.
    auto table = tables.Load<TowerExpTable>(
        R"({"Contents":{"1":{"Cost":100,"ExpMultiple":1.5},"2":{"Cost":500,"ExpMultiple":2},"3":{"Cost":200,"ExpMultiple":0.5}}})");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetExpMultiple(50), 1.0);  // below every tier
    EXPECT_EQ(table->GetExpMultiple(100), 1.5);
    EXPECT_EQ(table->GetExpMultiple(199), 1.5);
    EXPECT_EQ(table->GetExpMultiple(300), 1.0);  // tier 200 stands last: its 0.5 is raised to 1
    EXPECT_EQ(table->GetExpMultiple(600), 1.0);  // tier 200 still stands after tier 500
    // Two tiers with the same cost are refused at load time.
    EXPECT_ANY_THROW(
        tables.Load<TowerExpTable>(R"({"Contents":{"1":{"Cost":100},"2":{"Cost":100}}})"));
}

TEST_F(TowerGrowthTest, RebirthLevelsAreLookedUpByKey) {
    auto table =
        tables.Load<TowerRebirthSkillTable>(R"({"Contents":{"1":{"StartFloor":3,"NeedFloor":5}}})");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetConfigByLevel(1), nullptr);
    EXPECT_EQ(table->GetConfigByLevel(1)->startfloor(), 3u);
    EXPECT_EQ(table->GetConfigByLevel(1)->needfloor(), 5u);
    // A level without a row gives null here, not an exception, so callers have to test the pointer
    // before using it.
    EXPECT_EQ(table->GetConfigByLevel(0), nullptr);
}

}  // namespace
}  // namespace Orvex::Config
