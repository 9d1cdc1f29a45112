/*
 * Loads battle point rows from JSON and checks how a buff's point is found by level, how its type
 * numbers are read and which rows are refused. Rows are looked up by BuffId, and the entry found
 * is then passed back to the table for its points. A refused load leaves no table published.
 */
#include "data/hero/BattlePointTable.h"

#include <gtest/gtest.h>

#include "HeroTables.h"

namespace Orvex::Config {
namespace {

class BattlePointTableTest : public HeroTables {};

TEST_F(BattlePointTableTest, PointsByLevelFallBackToLevelOneOnly) {
    auto table = Load<BattlePointTable>(R"({"Contents":{
    "1":{"BuffId":100,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":2.0},{"Lv":10,"Point":3.0}],"Type":1},
    "2":{"BuffId":501,"Denominator":0.1,"BuffPoint":[{"Lv":5,"Point":2.0}],"Type":2,"AffectType":2,"Index":1}}})");
    ASSERT_NE(table, nullptr);
    const OneBattlePoint& attack = table->GetOneBattlePointConfigByBuffId(100);
    EXPECT_FLOAT_EQ(table->GetBattlePointByLevel(attack, 10), 3.0f);
    EXPECT_FLOAT_EQ(table->GetBattlePointByLevel(attack, 5), 2.0f);
    EXPECT_FLOAT_EQ(table->GetBattlePointByLevel(attack, 11),
                    2.0f);  // level 1's point, not the last one's
    const OneBattlePoint& skill = table->GetOneBattlePointConfigByBuffId(501);
    EXPECT_FLOAT_EQ(table->GetBattlePointByLevel(skill, 5), 2.0f);
    // This row lists level 5 alone, so level 4 has no level 1 point to fall back on and throws.
    EXPECT_THROW(table->GetBattlePointByLevel(skill, 4), std::out_of_range);
    EXPECT_TRUE(BattlePointTable::IsSkill(skill));
    EXPECT_EQ(BattlePointTable::BuffType(attack), BuffType::Buff);
    EXPECT_EQ(BattlePointTable::BuffAffectType(skill), BuffAffectType::Magic);
    EXPECT_TRUE(table->ContainsId(501));
    EXPECT_FALSE(table->ContainsId(2));  // rows are found by BuffId, not by key
    EXPECT_THAT([&] { table->GetOneBattlePointConfigByBuffId(2); },
                Fails("没有找到指定buff2对应的战斗力配置"));
}

TEST_F(BattlePointTableTest, RepeatedBuffIdOrLevelFailsThePreparation) {
    for (const char* json :
         {R"({"Contents":{"1":{"BuffId":100},"2":{"BuffId":100}}})",
          R"({"Contents":{"1":{"BuffId":100,"BuffPoint":[{"Lv":1},{"Lv":1}]}}})"}) {
        EXPECT_ANY_THROW(Load<BattlePointTable>(json)) << json;
        // No earlier load ran in this test, so a null instance shows that the failed one published
        // nothing.
        EXPECT_EQ(BattlePointTable::Instance(), nullptr);
    }
}

}  // namespace
}  // namespace Orvex::Config
