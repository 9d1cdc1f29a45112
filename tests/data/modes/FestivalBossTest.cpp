// The world and single boss tables: rows by festival, blocks by promotion level, the damage bonus by
// day, grades by damage and the two draws over a grade's drops.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "data/idle/IdleTestSupport.h"
#include "data/modes/IRewardConfig.h"
#include "data/modes/IRootBuffCfg.h"
#include "data/modes/SingleBossTable.h"
#include "data/modes/WorldBossTable.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using IdleTest::ScriptedRandom;
using Entries = WorldBossTable::Entries;

// Rank 10 stands twice, at positions 0 and 2 with different grades, so a lookup by rank and one by
// position can be told apart.
constexpr const char* kBosses = R"({"Contents":{"3":{
  "Reward":[{"Rank":10,"Grade":[{"Damage":0},{"Damage":1000,"Drop":[{"ItemId":1},{"ItemId":2,"ItemType":9}]},{"Damage":5000}]},
            {"Rank":20},{"Rank":10,"Grade":[{"Damage":100},{"Damage":1000}]}],
  "KillReward":[{"ItemId":7},{"ItemId":8}],
  "DamageBuff":[{"Day":1,"Param":0.1},{"Day":3,"Param":0.3}],
  "SupporterItemId":5,"Spsupporter":[{"Id":1001,"Param":0.2}]}}})";

class FestivalBossTest : public ::testing::Test {
protected:
    IdleTest::TableSet tables;
};

TEST_F(FestivalBossTest, RowsByFestivalAndBlocksByPromotionLevel) {
    auto bosses = tables.Load<WorldBossTable>(kBosses);
    auto singles = tables.Load<SingleBossTable>(R"({"Contents":{"2":{}}})");
    // The table has no row for this festival, and the lookup answers null rather than an empty
    // row.
    EXPECT_EQ(bosses->GetWorldBossConfig(ActivityType::MidAutumn), nullptr);
    // An empty object still counts as a row, so this lookup is not null.
    EXPECT_NE(singles->GetSingleBossConfig(2), nullptr);
    // Keep this a reference: the lookups below recognise a row by its address in the table.
    const OneWorldBoss& row = *bosses->GetWorldBossConfig(ActivityType::Halloween);
    EXPECT_EQ(bosses->Id(row), 3u);
    EXPECT_EQ(bosses->GetActivityType(row), ActivityType::Halloween);
    // Ranks match exactly: 15 lies between the blocks 10 and 20 and finds neither.
    EXPECT_EQ(bosses->GetRewardConfigByRank(row, 15), nullptr);
    EXPECT_EQ(bosses->GetRewardConfigByRank(row, 10),
              &row.reward(2));  // the later block of one Rank
    // A copy with equal content is unknown to the table: its id is 0, and the lookup by rank
    // throws instead of answering null.
    EXPECT_EQ(bosses->Id(OneWorldBoss(row)), 0u);
    EXPECT_THROW(bosses->GetRewardConfigByRank(OneWorldBoss(row), 10), std::logic_error);

    const auto& grades = row.reward(0).grade();
    EXPECT_EQ(bosses->Index(grades.Get(2)), 2);
    EXPECT_EQ(bosses->RewardIndex(grades.Get(1).drop(1)), 1);
    // Kill rewards have no position of their own: the second one gives 0, while the second drop
    // above gives 1.
    EXPECT_EQ(bosses->RewardIndex(row.killreward(1)), 0);
    EXPECT_EQ(WorldBossTable::Type(grades.Get(1).drop(1)), 9);
    EXPECT_EQ(RewardConfigOf(grades.Get(1).drop(1)).Type(), 9);
    const RootBuffOf buffs(row);
    EXPECT_EQ(buffs.SupporterItemId(), 5u);
    EXPECT_EQ(buffs.Spsupporter().Get(0).id(), 1001u);
}

TEST_F(FestivalBossTest, DamageBonusByDayAndGradesByDamage) {
    auto bosses = tables.Load<WorldBossTable>(kBosses);
    const OneWorldBoss& row = *bosses->GetWorldBossConfig(3);
    // Each pair is a day and its bonus. An entry holds from its day until the next one, so day 2
    // still has 0.1, and days before the first entry have 0.
    for (auto [day, buff] :
         {std::pair{-1, 0.0f}, {0, 0.0f}, {1, 0.1f}, {2, 0.1f}, {3, 0.3f}, {9, 0.3f}}) {
        EXPECT_FLOAT_EQ(WorldBossTable::GetDamageBuff(row, day), buff) << day;
    }
    // With the days reversed, day 5 reaches both entries and the later one in the list wins, not
    // the higher day. The list must therefore be sorted by day.
    const auto reversed = Data::SchemaCodec::ParseJson<OneWorldBoss>(
        R"({"DamageBuff":[{"Day":3,"Param":0.3},{"Day":1,"Param":0.1}]})");
    EXPECT_FLOAT_EQ(WorldBossTable::GetDamageBuff(reversed, 5), 0.1f);

    const WorldBossReward& block = row.reward(0);
    // The last grade whose damage is reached wins, the threshold included: 999.5 stays in grade 0
    // and 1000 enters grade 1.
    EXPECT_EQ(bosses->Index(*WorldBossTable::GetRewardByGrade(block, 999.5f)), 0);
    EXPECT_EQ(bosses->Index(*WorldBossTable::GetRewardByGrade(block, 1000.0f)), 1);
    EXPECT_EQ(bosses->Index(*WorldBossTable::GetRewardByGrade(block, 1e6f)), 2);
    // This block starts at 100, so 50 reaches no grade.
    EXPECT_EQ(WorldBossTable::GetRewardByGrade(row.reward(2), 50.0f), nullptr);
    // Comparisons with NaN are false, so not even the threshold 0 is reached.
    EXPECT_EQ(WorldBossTable::GetRewardByGrade(block, std::nanf("")), nullptr);
    EXPECT_EQ(WorldBossTable::GradeName(6), "SSS");
    // Grades past the named ones fall back to D, in the name and in the sprite.
    EXPECT_EQ(WorldBossTable::GradeName(7), "D");
    EXPECT_EQ(WorldBossTable::GradeSprite(9), "txt_d");
    EXPECT_EQ(WorldBossTable::GradeSprite(4), "txt_s");
}

TEST_F(FestivalBossTest, DrawsReturnTheTablesOwnEntries) {
    auto bosses =
        tables.Load<WorldBossTable>(R"({"Contents":{"1":{"Reward":[{"Rank":1,"Grade":[{"Drop":[
    {"ItemId":1,"Possibility":100},{"ItemId":2,"Possibility":0},{"ItemId":3,"Possibility":-5}]},{"Drop":[
    {"ItemId":10,"Possibility":5},{"ItemId":11,"Possibility":0},{"ItemId":12,"Possibility":5}]}]}]}}})");
    const auto& grades = bosses->GetWorldBossConfig(1)->reward(0).grade();
    // One draw per drop: 99 passes a possibility of 100, while 0 passes neither 0 nor -5.
    ScriptedRandom three({99, 0, 0});
    EXPECT_EQ(WorldBossTable::RandomReward(grades.Get(0), three),
              (Entries{&grades.Get(0).drop(0)}));
    EXPECT_TRUE(three.Done());

    const auto& drop = grades.Get(1).drop();
    const Entries pool{&drop.Get(0), &drop.Get(1), &drop.Get(2)};
    // The weights are 5, 0 and 5. The first entry whose running sum reaches r is taken, so 5 still
    // gives item 10 and 6 is the first to give item 12.
    const struct {
        std::int32_t r;
        std::uint32_t first;
    } cases[] = {{0, 10}, {5, 10}, {6, 12}, {9, 12}};
    for (const auto& c : cases) {
        Entries current;
        ScriptedRandom random({c.r, 0});
        bosses->ModifyReward(2, &current, pool, random);
        ASSERT_EQ(current.size(), 2u);
        EXPECT_EQ(current[0]->itemid(), c.first) << c.r;
        // The first pick leaves the pool with its weight, so the second draw is over 5 instead of
        // 10.
        EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{10, 5}));
    }
    // An entry already held is taken out of the pool. What remains has weight 0, and a draw of 0
    // still picks it.
    Entries held{&drop.Get(0)};
    ScriptedRandom one({0});
    bosses->ModifyReward(2, &held, {&drop.Get(0), &drop.Get(1)}, one);
    EXPECT_EQ(held, (Entries{&drop.Get(0), &drop.Get(1)}));
    Entries short_;
    // Three are wanted from two candidates: the third pick finds an empty pool and throws, and the
    // two made before it stay in the list.
    ScriptedRandom dry({0, 0, 0});
    EXPECT_EQ(ErrorOf([&] {
                  bosses->ModifyReward(3, &short_, {&drop.Get(0), &drop.Get(2)}, dry);
              }),
              "随机错误");
    EXPECT_EQ(short_.size(), 2u);
    ScriptedRandom none;
    // A null list, or one that already has the wanted size, returns before drawing; the script
    // here has no values to give.
    bosses->ModifyReward(2, nullptr, pool, none);
    bosses->ModifyReward(2, &held, pool, none);
}

}  // namespace
}  // namespace Orvex::Config
