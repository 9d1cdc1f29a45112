// The equipment, drop-band and smelt look-ups of idle drops: floor bands in list order, weighted
// picks of one draw of 100, and uniform template picks by rank.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../idle/IdleTestSupport.h"
#include "data/gear/EquipDropConfigTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/SmeltTable.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using IdleTest::ScriptedRandom;
using IdleTest::TableSet;

// GoogleTest builds a new fixture for each test, so every test starts with its own TableSet and
// loads just the rows it needs.
class EquipDropTablesTest : public ::testing::Test {
protected:
    TableSet tables;
};

TEST_F(EquipDropTablesTest, FloorsGoToTheFirstBandThatReachesThem) {
    // Level 1 lists its bands as 10, 30, 20, 50 on purpose. Floors 11 to 30 all stop at the band
    // of 30, so the band of 20 behind it is never chosen, as floor 25 shows. Sorting the list
    // would change the results.
    auto table = tables.Load<EquipDropConfigTable>(R"({"Contents":{
    "1":{"Attribute":[{"Floor":10,"Interval":1},{"Floor":30,"Interval":2},{"Floor":20,"Interval":3},{"Floor":50,"Interval":4}]},
    "2":{"Attribute":[{"Floor":10,"Interval":1},{"Floor":50,"Interval":2},{"Floor":20,"Interval":3}]},
    "3":{"Attribute":[]}}})");
    // The result is dereferenced unchecked, so this helper suits only levels that have at least
    // one band. Level 3 has none and is queried directly below.
    const auto intervalAt = [&](std::uint32_t level, std::uint32_t floor) {
        return table->GetEquipDropConfigByLevelAndFloor(level, floor)->interval();
    };
    // 4000000000 does not fit a signed 32-bit integer. Compared as signed it would turn negative
    // and land in the first band with interval 1; it has to be treated as past every band and give
    // 4.
    for (auto [floor, interval] : {std::pair{1u, 1.0f},
                                   {10u, 1.0f},
                                   {11u, 2.0f},
                                   {25u, 2.0f},
                                   {30u, 2.0f},
                                   {31u, 4.0f},
                                   {50u, 4.0f},
                                   {51u, 4.0f},
                                   {4000000000u, 4.0f}}) {
        EXPECT_EQ(intervalAt(1, floor), interval) << "level 1, floor " << floor;
    }
    EXPECT_EQ(intervalAt(2, 11), 2.0f);
    EXPECT_EQ(intervalAt(2, 50), 2.0f);
    EXPECT_EQ(intervalAt(2, 51), 3.0f);  // past every band: the last of the list
    EXPECT_EQ(table->GetEquipDropConfigByLevelAndFloor(3, 7), nullptr);
    EXPECT_EQ(ErrorOf([&] { table->GetEquipDropConfigByLevelAndFloor(1, 0); }),
              "楼层进度必须大于0");
    // Both arguments are bad here, and the message is the one about the level: the level row is
    // looked up before the floor is checked.
    EXPECT_EQ(ErrorOf([&] { table->GetEquipDropConfigByLevelAndFloor(9, 0); }),
              "没有找到玩家阶段为9的配置信息");
}

TEST_F(EquipDropTablesTest, WeightedPicksWalkThePositiveEntries) {
    auto table = tables.Load<EquipDropConfigTable>(R"({"Contents":{"1":{"Attribute":[{"Floor":5,
    "MonsterEquip":[{"Quality":1,"Possibility":30},{"Quality":9,"Possibility":0},{"Quality":8,"Possibility":-20},
                    {"Quality":2,"Possibility":50}],
    "BossEquip":[]}, {"Floor":9,"MonsterEquip":[{"Quality":1,"Possibility":70},{"Quality":2,"Possibility":50}]}]}}})");
    const OneFloorEquipDrop& band = *table->GetEquipDropConfigByLevelAndFloor(1, 1);
    // A null result is reported as quality 0, which no entry of the rows uses, so "nothing
    // dropped" cannot be mistaken for a pick.
    const auto qualityOf = [&](const OneFloorEquipDrop& b, std::int32_t draw) {
        ScriptedRandom random({draw});
        const EquipDropInfo* info = table->RandomMonsterEquip(b, random);
        return info ? info->quality() : 0u;
    };
    // Only 30 and 50 count: 0 to 29 gives quality 1, 30 to 79 gives quality 2, and 80 to 99 is
    // left over and drops nothing. If the entry of -20 were added in, the second range would
    // already end at 59.
    for (auto [draw, quality] :
         {std::pair{0, 1u}, {29, 1u}, {30, 2u}, {79, 2u}, {80, 0u}, {99, 0u}}) {
        EXPECT_EQ(qualityOf(band, draw), quality) << "draw " << draw;
    }
    // The weights 70 and 50 add up to 120, but the draw stays below 100. The first entry keeps its
    // full 70, the second is cut to the remaining 30, and no draw is left without a drop.
    const OneFloorEquipDrop& crowded = *table->GetEquipDropConfigByLevelAndFloor(1, 6);
    for (auto [draw, quality] : {std::pair{69, 1u}, {70, 2u}, {99, 2u}}) {
        EXPECT_EQ(qualityOf(crowded, draw), quality) << "draw " << draw;
    }
    ScriptedRandom random({0});
    EXPECT_EQ(table->RandomBossEquip(band, random), nullptr);
    EXPECT_TRUE(random.Done()) << "an empty list still draws";
}

TEST_F(EquipDropTablesTest, TemplatesPickedUniformlyWithinARank) {
    auto table = tables.Load<EquipTable>(
        R"({"Contents":{"30":{"Rank":2},"10":{"Rank":1},"20":{"Rank":2},"40":{"Rank":2}}})");
    // The draws 0, 1, 2 go through the three rows of rank 2 in the order the JSON lists them, 30,
    // 20, 40, not by ascending id.
    std::vector<std::uint32_t> picked;
    ScriptedRandom random({0, 1, 2, 0});
    for (int i = 0; i < 3; ++i)
        picked.push_back(table->ID(*table->RandomEquipByRank(2, random)));
    picked.push_back(table->ID(*table->RandomEquipByRank(1, random)));
    EXPECT_EQ(picked, (std::vector<std::uint32_t>{30, 20, 40, 10}));  // table order within the rank
    // The bounds asked for equal the number of rows in the rank. A rank with a single row still
    // takes a draw, with bound 1.
    EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{3, 3, 3, 1}));
    EXPECT_EQ(table->RandomEquipByRank(5, random), nullptr);  // no draw for a rank without rows
    EXPECT_TRUE(random.Done());
}

TEST_F(EquipDropTablesTest, TemplatesByIdAndByRankAndSlot) {
    auto table =
        tables.Load<EquipTable>(R"({"Contents":{"1":{"Rank":2,"Type":4},"2":{"Rank":2,"Type":5},
    "3":{"Rank":2,"Type":4},"4":{"Rank":3,"Type":4}}})");
    EXPECT_EQ(EquipTable::GetSlot(table->GetEquipConfigById(2)), 5u);
    EXPECT_EQ(ErrorOf([&] { table->GetEquipConfigById(9); }), "未找到id为9的装备配置信息 ");
    ScriptedRandom random({1});
    // Rows 1 and 3 match both rank 2 and slot 4, so the bound is 2 and draw 1 picks the second of
    // them, row 3.
    EXPECT_EQ(table->ID(*table->RandomEquipByRankAndSlot(2, 4, random)), 3u);
    EXPECT_EQ(random.bounds, std::vector<std::int32_t>{2});
    // The script is used up by now. Neither a rank without that slot nor an unknown rank may ask
    // for another number; both return null.
    EXPECT_EQ(table->RandomEquipByRankAndSlot(2, 6, random), nullptr);
    EXPECT_EQ(table->RandomEquipByRankAndSlot(7, 4, random), nullptr);
    EXPECT_TRUE(random.Done());
}

TEST_F(EquipDropTablesTest, SmeltGainByRank) {
    auto table = tables.Load<SmeltTable>(
        R"({"Contents":{"1":{"GainPercent":0.05},"3":{"GainPercent":0.15}}})");
    // GainPercent is a fraction, not a whole percentage. A rank without a row raises an error and
    // does not count as a gain of 0.
    EXPECT_EQ(table->GetGoldGainByRank(3), 0.15f);
    EXPECT_EQ(ErrorOf([&] { table->GetGoldGainByRank(0); }), "没有品质为0的条目");
}

}  // namespace
}  // namespace Orvex::Config
