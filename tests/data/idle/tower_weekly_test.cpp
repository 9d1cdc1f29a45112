// Tower passives' prices, the weekly buffs, the weekly task and reward weeks with their fallbacks.
#include <gtest/gtest.h>

#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerRewardTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "platform/base/ArgumentException.h"
#include "tower_test_support.h"

namespace Orvex::Config {
namespace {

using TowerTest::Load;

template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

class TowerWeeklyTest : public ::testing::Test {
 protected:
  void TearDown() override { TowerTest::DisposeAll<TowerPassiveSkillTable, TowerWeeklyBuffTable, TowerRewardTable>(); }
};

TEST_F(TowerWeeklyTest, PassiveLevelPricesAndMissingPassives) {
  auto table = Load<TowerPassiveSkillTable>(R"({"Contents":{"7":{"PassiveSkill":9007,"Cost":[100,200,400]},"8":{}}})");
  ASSERT_NE(table, nullptr);
  const OneTowerPassiveSkill& rebirth = table->GetPassiveSkillConfig(7);
  for (auto [level, cost] : {std::pair{0u, 0.0}, {1u, 100.0}, {3u, 400.0}, {4u, 2147483647.0}}) {
    EXPECT_EQ(TowerPassiveSkillTable::GetCostByLevel(rebirth, level), cost) << level;
  }
  const OneTowerPassiveSkill& empty = table->GetPassiveSkillConfig(8);
  EXPECT_EQ(TowerPassiveSkillTable::GetCostByLevel(empty, 0), 0);
  EXPECT_EQ(TowerPassiveSkillTable::GetCostByLevel(empty, 1), 2147483647.0);
  EXPECT_EQ(ErrorOf([&] { table->GetPassiveSkillConfig(3); }), "没有ID为3的重生被动技");
}

TEST_F(TowerWeeklyTest, EarnedWeeklyBuffsAreTheOrdinalsUpToTheProgressInStoredOrder) {
  auto table = Load<TowerWeeklyBuffTable>(R"({"Contents":{"1":501,"2":502,"3":503}})");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetAllBuffs(2), (std::vector<std::uint32_t>{501, 502}));
  EXPECT_TRUE(table->GetAllBuffs(0).empty());
  EXPECT_EQ(table->GetAllBuffs(9), (std::vector<std::uint32_t>{501, 502, 503}));
  EXPECT_TRUE(table->HaveNextWeekBuff(2));
  EXPECT_FALSE(table->HaveNextWeekBuff(3));
  EXPECT_EQ(table->GetWeekBuff(2), 502u);
  EXPECT_EQ(ErrorOf([&] { table->GetWeekBuff(4); }), "没有第4周的buff");
  EXPECT_EQ(ErrorOf([&] { table->GetWeekBuff(0); }), "没有第0周的buff");

  auto shuffled = Load<TowerWeeklyBuffTable>(R"({"Contents":{"3":503,"1":501,"2":502}})");
  EXPECT_EQ(shuffled->GetAllBuffs(2), (std::vector<std::uint32_t>{501, 502}));
  EXPECT_EQ(shuffled->GetAllBuffs(3), (std::vector<std::uint32_t>{503, 501, 502}));
}

TEST_F(TowerWeeklyTest, RewardWeeksPastTheEndReuseTheLastRowAndWeekZeroIsRefused) {
  auto table = Load<TowerRewardTable>(
      R"({"Contents":{"1":{"Target":[{"Floor":10,"RewardItem":5}]},"3":{"Target":[{"Floor":30,"RewardItem":7}]},
                      "2":{"Target":[{"Floor":20,"RewardItem":6}]}}})");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetRewardConfig(3).target(0).rewarditem(), 7u);
  EXPECT_EQ(table->GetRewardConfig(7).target(0).rewarditem(), 6u);  // the last row in stored order
  EXPECT_THROW(table->GetRewardConfig(0), platform::ArgumentException);
  EXPECT_EQ(ErrorOf([&] { table->GetRewardConfig(-2); }), "week should not be -2");
}

TEST_F(TowerWeeklyTest, RewardTargetsByExactFloorAndNextAbove) {
  auto table = Load<TowerRewardTable>(
      R"({"Contents":{"1":{"Target":[{"Floor":10,"RewardNum":"1"},{"Floor":20,"RewardNum":"2"},{"Floor":30,"RewardNum":"3"}]}}})");
  ASSERT_NE(table, nullptr);
  const OneWeekTowerReward& week = table->GetRewardConfig(1);
  for (auto [floor, next] : {std::pair{0u, 10u}, {9u, 10u}, {10u, 20u}, {29u, 30u}}) {
    ASSERT_NE(TowerRewardTable::GetNextReward(week, floor), nullptr) << floor;
    EXPECT_EQ(TowerRewardTable::GetNextReward(week, floor)->floor(), next) << floor;
  }
  EXPECT_EQ(TowerRewardTable::GetNextReward(week, 30), nullptr);
  ASSERT_NE(table->GetReward(week, 20), nullptr);
  EXPECT_EQ(table->GetReward(week, 20)->rewardnum(), 2);
  EXPECT_EQ(table->GetReward(week, 21), nullptr);

  EXPECT_ANY_THROW(Load<TowerRewardTable>(R"({"Contents":{"1":{"Target":[{"Floor":10},{"Floor":10}]}}})"));
  EXPECT_ANY_THROW(Load<TowerRewardTable>(R"({"Contents":{}})")->GetRewardConfig(1));
}

}  // namespace
}  // namespace Orvex::Config
