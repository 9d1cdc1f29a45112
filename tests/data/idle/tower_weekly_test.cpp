// Tower passives' prices, the weekly buffs, the weekly task and reward weeks with their fallbacks.
#include <gtest/gtest.h>

#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerRewardTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "data/idle/TowerWeeklyTaskTable.h"
#include "data/gear/SupportTable.h"
#include "platform/base/ArgumentException.h"
#include "IdleTestSupport.h"

namespace Orvex::Config {
namespace {

// Returns the message of a thrown std::exception, or "no error" when nothing is thrown, so a
// missing throw fails the comparison with readable text. Exceptions of other types pass through.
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
    IdleTest::TableSet tables;
};

TEST_F(TowerWeeklyTest, PassiveLevelPricesAndMissingPassives) {
    auto table = tables.Load<TowerPassiveSkillTable>(
        R"({"Contents":{"7":{"PassiveSkill":9007,"Cost":[100,200,400]},"8":{}}})");
    ASSERT_NE(table, nullptr);
    const OneTowerPassiveSkill& rebirth = table->GetPassiveSkillConfig(7);
    // Level 1 is the first entry of Cost, so level 3 costs 400. Level 0 is free, and a level past
    // the list costs 2147483647, the largest 32-bit signed integer, instead of failing.
    for (auto [level, cost] : {std::pair{0u, 0.0}, {1u, 100.0}, {3u, 400.0}, {4u, 2147483647.0}}) {
        EXPECT_EQ(TowerPassiveSkillTable::GetCostByLevel(rebirth, level), cost) << level;
    }
    const OneTowerPassiveSkill& empty = table->GetPassiveSkillConfig(8);
    EXPECT_EQ(TowerPassiveSkillTable::GetCostByLevel(empty, 0), 0);
    // Row 8 has no Cost list, so its level 1 is already past the end.
    EXPECT_EQ(TowerPassiveSkillTable::GetCostByLevel(empty, 1), 2147483647.0);
    EXPECT_EQ(ErrorOf([&] { table->GetPassiveSkillConfig(3); }), "没有ID为3的重生被动技");
}

TEST_F(TowerWeeklyTest, EarnedWeeklyBuffsAreTheOrdinalsUpToTheProgressInStoredOrder) {
    auto table = tables.Load<TowerWeeklyBuffTable>(R"({"Contents":{"1":501,"2":502,"3":503}})");
    ASSERT_NE(table, nullptr);
    // Progress 2 takes the buffs with ordinals 1 and 2. Progress 0 takes none, and 9 simply takes
    // all three.
    EXPECT_EQ(table->GetAllBuffs(2), (std::vector<std::uint32_t>{501, 502}));
    EXPECT_TRUE(table->GetAllBuffs(0).empty());
    EXPECT_EQ(table->GetAllBuffs(9), (std::vector<std::uint32_t>{501, 502, 503}));
    // Asks for the ordinal after the given one: 2 has 3 after it, while 3 is the last.
    EXPECT_TRUE(table->HaveNextWeekBuff(2));
    EXPECT_FALSE(table->HaveNextWeekBuff(3));
    EXPECT_EQ(table->GetWeekBuff(2), 502u);
    EXPECT_EQ(ErrorOf([&] { table->GetWeekBuff(4); }), "没有第4周的buff");
    EXPECT_EQ(ErrorOf([&] { table->GetWeekBuff(0); }), "没有第0周的buff");

    auto shuffled = tables.Load<TowerWeeklyBuffTable>(R"({"Contents":{"3":503,"1":501,"2":502}})");
    EXPECT_EQ(shuffled->GetAllBuffs(2), (std::vector<std::uint32_t>{501, 502}));
    // The ordinals only decide which buffs are included. The result keeps the order of the rows,
    // so 503, stored first, comes first as soon as progress reaches 3.
    EXPECT_EQ(shuffled->GetAllBuffs(3), (std::vector<std::uint32_t>{503, 501, 502}));
}

// Task rows for the listed weeks, each with the target floors 10, 20 and 30.
std::string TaskWeeks(std::initializer_list<int> weeks) {
    // Possibility repeats the week number, so a test can tell from the row it gets back which week
    // was used.
    std::string json = R"({"Contents":{)";
    for (int week : weeks) {
        // After the first row the text ends in a closing brace, so a comma is needed; at the start
        // it still ends in the opening one.
        if (json.back() != '{')
            json += ",";
        json += "\"" + std::to_string(week) + R"(":{"Task":[10,20,30],"Possibility":)" +
                std::to_string(week) + "}";
    }
    return json + "}}";
}

TEST_F(TowerWeeklyTest, TaskWeeksAfterTheEighthFallBackToWeekEight) {
    auto full = tables.Load<TowerWeeklyTaskTable>(TaskWeeks({1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetTask(3).possibility(), 3);
    // Week 12 has no row and takes week 8's. Weeks 0 and below have no such fallback and throw
    // with their own number.
    EXPECT_EQ(full->GetTask(12).possibility(), 8);
    EXPECT_EQ(ErrorOf([&] { full->GetTask(0); }), "没有第0周的任务配置");
    EXPECT_EQ(ErrorOf([&] { full->GetTask(-1); }), "没有第-1周的任务配置");

    auto shortTable = tables.Load<TowerWeeklyTaskTable>(TaskWeeks({1, 2, 3, 4, 5}));
    ASSERT_NE(shortTable, nullptr);
    // Week 6 is missing but not past the eighth, so there is no fallback to week 5; the error
    // names week 6.
    EXPECT_EQ(ErrorOf([&] { shortTable->GetTask(6); }), "没有第6周的任务配置");
    // Week 9 falls back to week 8, which this table lacks, so the lookup throws.
    EXPECT_THROW(shortTable->GetTask(9), std::out_of_range);
}

TEST_F(TowerWeeklyTest, WeekProgressCountsReachedTargetsAndNamesTheNext) {
    auto table = tables.Load<TowerWeeklyTaskTable>(TaskWeeks({1}));
    const OneWeekTowerTask& week = table->GetTask(1);
    struct Case {
        std::uint32_t floor;
        std::int32_t progress;
        bool hasNext;
        std::uint32_t next;
    };
    // A target counts as reached from its own floor on: 9 reaches none, 10 reaches the first, 29
    // two and 30 all three.
    for (const Case& c : {Case{9, 0, true, 10}, Case{10, 1, true, 20}, Case{29, 2, true, 30},
                          Case{30, 3, false, 0}}) {
        // Starts at a value that is no target, which shows that TryGetNextTask writes 0 when no
        // target is left instead of leaving the variable alone.
        std::uint32_t next = 99;
        EXPECT_EQ(TowerWeeklyTaskTable::GetProgress(week, c.floor), c.progress) << c.floor;
        EXPECT_EQ(TowerWeeklyTaskTable::TryGetNextTask(week, c.floor, next), c.hasNext) << c.floor;
        EXPECT_EQ(next, c.next) << c.floor;
    }
}

TEST_F(TowerWeeklyTest, ARareSupporterBecomesAOneUnitDrawRewardTypedByItsQuality) {
    // The supporters must be loaded first, because the task table looks up each rare supporter's
    // quality while it loads.
    tables.Load<SupportTable>(
        R"({"Contents":{"31":{"Quality":5},"32":{"Quality":4},"33":{"Quality":3}}})");
    auto table = tables.Load<TowerWeeklyTaskTable>(
        R"({"Contents":{"1":{"RareSupporter":31},"2":{"RareSupporter":32},"3":{"RareSupporter":33},"4":{}}})");
    ASSERT_NE(table, nullptr);
    // Quality 5 gives the legendary type, 4 the epic and 3 the rare one.
    for (auto [week, type] : {std::pair{1, DrawType::LegendarySupporter},
                              {2, DrawType::EpicSupporter},
                              {3, DrawType::RareSupporter}}) {
        const auto* reward = table->SpecialDrawRewardConfig(table->GetTask(week));
        ASSERT_NE(reward, nullptr) << week;
        EXPECT_EQ(reward->RewardType, type) << week;
        EXPECT_EQ(reward->Config.id(), table->GetTask(week).raresupporter());
        EXPECT_EQ(reward->Config.mincount(), 1);
        EXPECT_EQ(reward->Config.maxcount(), 1);
        ASSERT_EQ(reward->Config.probcount_size(), 1);
        EXPECT_EQ(reward->Config.probcount(0).prob(), 1);
        EXPECT_EQ(reward->Config.probcount(0).count(), 0);
    }
    // Week 4 names no rare supporter, so there is no reward to return and the caller gets null.
    EXPECT_EQ(table->SpecialDrawRewardConfig(table->GetTask(4)), nullptr);
    // Supporter 77 is not in the support table, and the error already comes from the load, not
    // from a later lookup.
    EXPECT_EQ(ErrorOf([this] {
                  tables.Load<TowerWeeklyTaskTable>(R"({"Contents":{"1":{"RareSupporter":77}}})");
              }),
              "为找到Id为77的支援者信息。");
}

TEST_F(TowerWeeklyTest, RewardWeeksPastTheEndReuseTheLastRowAndWeekZeroIsRefused) {
    auto table = tables.Load<TowerRewardTable>(
        R"({"Contents":{"1":{"Target":[{"Floor":10,"RewardItem":5}]},"3":{"Target":[{"Floor":30,"RewardItem":7}]},
                      "2":{"Target":[{"Floor":20,"RewardItem":6}]}}})");
    ASSERT_NE(table, nullptr);
    // Week 3 has a row of its own, so its place in the middle of the table does not matter.
    EXPECT_EQ(table->GetRewardConfig(3).target(0).rewarditem(), 7u);
    // Week 7 has no row. The last one stored is week 2's, so the reward is 6 and not the 7 of the
    // highest week.
    EXPECT_EQ(table->GetRewardConfig(7).target(0).rewarditem(),
              6u);  // the last row in stored order
    EXPECT_THROW(table->GetRewardConfig(0), platform::ArgumentException);
    EXPECT_EQ(ErrorOf([&] { table->GetRewardConfig(-2); }), "week should not be -2");
}

TEST_F(TowerWeeklyTest, RewardTargetsByExactFloorAndNextAbove) {
    auto table = tables.Load<TowerRewardTable>(
        R"({"Contents":{"1":{"Target":[{"Floor":10,"RewardNum":"1"},{"Floor":20,"RewardNum":"2"},{"Floor":30,"RewardNum":"3"}]}}})");
    ASSERT_NE(table, nullptr);
    const OneWeekTowerReward& week = table->GetRewardConfig(1);
    // The next reward lies strictly above the floor: 9 leads to 10, but 10 already leads to 20.
    for (auto [floor, next] : {std::pair{0u, 10u}, {9u, 10u}, {10u, 20u}, {29u, 30u}}) {
        ASSERT_NE(TowerRewardTable::GetNextReward(week, floor), nullptr) << floor;
        EXPECT_EQ(TowerRewardTable::GetNextReward(week, floor)->floor(), next) << floor;
    }
    EXPECT_EQ(TowerRewardTable::GetNextReward(week, 30), nullptr);
    ASSERT_NE(table->GetReward(week, 20), nullptr);
    EXPECT_EQ(table->GetReward(week, 20)->rewardnum(), 2);
    // GetReward wants the exact floor, so 21 finds nothing although the target 20 has been passed.
    EXPECT_EQ(table->GetReward(week, 21), nullptr);

    // Two targets on the same floor within a week are refused, since a lookup by exact floor could
    // not tell them apart.
    EXPECT_ANY_THROW(tables.Load<TowerRewardTable>(
        R"({"Contents":{"1":{"Target":[{"Floor":10},{"Floor":10}]}}})"));
    // The assertion covers both the load of an empty table and the lookup in it, so a throw from
    // either one passes.
    EXPECT_ANY_THROW(tables.Load<TowerRewardTable>(R"({"Contents":{}})")->GetRewardConfig(1));
}

}  // namespace
}  // namespace Orvex::Config
