// Valuing buff dictionaries: weights by promotion level with the level-1 fallback, related-buff
// scaling, skill rows, the double-precision sum with its single rounding and saturation, and entries
// that fail alone.
#include <gtest/gtest.h>

#include "battle_point_fixture.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/SkillTable.h"

namespace Orvex::Config::BattlePointTest {
namespace {

using R = BattlePointRules;

class BattlePointValueTest : public HeroTables {
protected:
    void SetUp() override {
        Load<BattlePointTable>(R"({"Contents":{
      "1":{"BuffId":100,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":2},{"Lv":10,"Point":3}],"Type":1},
      "2":{"BuffId":105,"Denominator":4,"BuffPoint":[{"Lv":5,"Point":2}],"Type":1},
      "3":{"BuffId":110,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":1}],"RelatedBuff":[120,121],"Type":1},
      "4":{"BuffId":111,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":1}],"RelatedBuff":[0,120],"Type":1},
      "5":{"BuffId":501,"Denominator":10,"BuffPoint":[{"Lv":1,"Point":1}],"Type":2,"Index":1},
      "6":{"BuffId":502,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":1}],"Type":2,"Index":0},
      "7":{"BuffId":130,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":1}],"Type":1}}})");
        Load<SkillTable>(R"({"Contents":{"501":{"SkillId":501,"Properties":[
      {"SkillLevel":1,"SkillValue":[{"Value":[5,50]}]},{"SkillLevel":2,"SkillValue":[{"Value":[6,70]}]}]}}})");
    }
};

TEST_F(BattlePointValueTest, WeightsByLevelWithTheLevelOneFallback) {
    EXPECT_EQ(R::Calculate({}, 1, nullptr), 0u);
    struct Case {
        std::uint32_t id;
        std::int32_t level;
        std::uint32_t expected;
    } cases[] = {
        {100, 10, 30},  // level 10's weight
        {100, 5, 20},   // not listed: level 1's
        {100, 11, 20},  // above the last: level 1's, not level 10's
        {105, 5, 5},    // 2 × 10 / 4
        {105, 1, 0},    // neither the level nor level 1: that buff adds 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(R::Calculate(Buffs{{c.id, 10.0f}}, c.level, nullptr), c.expected)
            << c.id << " at level " << c.level;
    }
    // The failing entry does not stop the others.
    EXPECT_EQ(R::Calculate(Buffs{{105, 10.0f}, {100, 10.0f}, {999, 10.0f}}, 1, nullptr), 20u);
}

TEST_F(BattlePointValueTest, RelatedBuffsScaleByTheirLargestValue) {
    // 110 is scaled by max(20, 35) percent; 111's list starts with 0, so it is never scaled.
    Buffs buffs{{110, 100.0f}, {111, 100.0f}, {120, 20.0f}, {121, 35.0f}};
    EXPECT_EQ(R::GetBattlePoint(110, 100.0f, 1, &buffs), 35.0f);
    EXPECT_EQ(R::GetBattlePoint(111, 100.0f, 1, &buffs), 100.0f);
    EXPECT_EQ(R::GetBattlePoint(110, 100.0f, 1, nullptr), 100.0f);  // no dictionary: unscaled
    Buffs absent{{110, 100.0f}};
    EXPECT_EQ(R::GetBattlePoint(110, 100.0f, 1, &absent), 0.0f);  // related buffs all absent
    EXPECT_EQ(R::GetBattlePoint(999, 100.0f, 1, &buffs), 0.0f);   // no row

    // Calculate reads related buffs from realBuffs when given, else from the dictionary itself.
    EXPECT_EQ(R::Calculate(Buffs{{110, 100.0f}, {121, 50.0f}}, 1, nullptr), 50u);
    const Buffs real{{120, 10.0f}};
    EXPECT_EQ(R::Calculate(Buffs{{110, 100.0f}, {121, 50.0f}}, 1, &real), 10u);
}

TEST_F(BattlePointValueTest, SkillRowsValueTheSkillsLevel) {
    // 501: the value at Index 1 of the level the dictionary holds, over Denominator 10.
    EXPECT_EQ(R::Calculate(Buffs{{501, 2.0f}}, 1, nullptr), 7u);
    EXPECT_EQ(R::Calculate(Buffs{{501, 1.9f}}, 1, nullptr), 5u);  // the level is truncated
    EXPECT_EQ(R::Calculate(Buffs{{501, 3.0f}}, 1, nullptr), 0u);  // a level the skill lacks: 0
    // 502 has a weight row but no skill row: that entry alone counts 0.
    EXPECT_EQ(R::Calculate(Buffs{{502, 1.0f}, {100, 1.0f}}, 1, nullptr), 2u);
}

TEST_F(BattlePointValueTest, TheSumIsDoubleRoundedOnceAndSaturated) {
    // Summed in float, 16777216 + 1 + 1 would stay 16777216.
    EXPECT_EQ(R::Calculate(Buffs{{130, 16777216.0f}, {100, 0.5f}, {110, 1.0f}, {120, 100.0f}}, 1,
                           nullptr),
              16777218u);
    EXPECT_EQ(R::Calculate(Buffs{{130, -50.0f}, {100, 10.0f}}, 1, nullptr),
              0u);  // negative: 0, not wrapped
    EXPECT_EQ(R::Calculate(Buffs{{130, 5e9f}}, 1, nullptr), 4294967295u);
    EXPECT_EQ(R::Calculate(Buffs{{130, 2.9f}, {100, 0.2f}}, 1, nullptr), 3u);  // 3.3 truncated
}

}  // namespace
}  // namespace Orvex::Config::BattlePointTest
