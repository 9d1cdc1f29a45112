/*
 * Checks two preset tables: check points found by floor and chained to the next one, and
 * supporters found by id with one weapon for each quality. NextFloor and Id work from the row
 * object the table handed out, so a copy of a row gives 0.
 */
#include <gtest/gtest.h>

#include "HeroTables.h"
#include "data/hero/TestCheckPointTable.h"
#include "data/hero/TestSupportGodWordTable.h"

namespace Orvex::Config {
namespace {

class TestPresetTablesTest : public HeroTables {};

TEST_F(TestPresetTablesTest, CheckPointsChainInTableOrderAcrossLevels) {
    // The chain follows the order of the file, not the floors. In the second case the points 30
    // and 40 come first, so 40 leads to 10, and 20, now the last point, leads to 0. The character
    // level is the key of the row that holds the point, so it is the same in both cases.
    struct Case {
        const char* json;
        std::vector<std::uint32_t> next;   // NextFloor of the points of floors 10, 20, 30, 40
        std::vector<std::uint32_t> level;  // CharacterLevel of the same points
    } cases[] = {
        {R"({"Contents":{"1":{"Points":[{"Stair":10},{"Stair":20}]},"2":{"Points":[{"Stair":30},{"Stair":40}]}}})",
         {20, 30, 40, 0},
         {1, 1, 2, 2}},
        {R"({"Contents":{"2":{"Points":[{"Stair":30},{"Stair":40}]},"1":{"Points":[{"Stair":10},{"Stair":20}]}}})",
         {20, 0, 40, 10},
         {1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        auto table = Load<TestCheckPointTable>(c.json);
        // The floors come out sorted, whichever row is first in the file.
        EXPECT_EQ(table->CachedFloors(), (std::vector<std::int32_t>{10, 20, 30, 40}));
        std::vector<std::uint32_t> next, level;
        for (std::uint32_t floor : {10u, 20u, 30u, 40u}) {
            next.push_back(table->NextFloor(table->GetCheckPoint(floor)));
            level.push_back(table->CharacterLevel(table->GetCheckPoint(floor)));
        }
        EXPECT_EQ(next, c.next) << c.json;
        EXPECT_EQ(level, c.level) << c.json;
    }
}

TEST_F(TestPresetTablesTest, RepeatedAndLargeFloors) {
    auto table = Load<TestCheckPointTable>(R"({"Contents":{
    "1":{"Points":[{"Stair":25,"Level":1},{"Stair":2147483648}]},"2":{"Points":[{"Stair":25,"Level":2}]}}})");
    EXPECT_EQ(table->GetCheckPoint(25).level(), 2u);  // the later one
    EXPECT_EQ(table->CharacterLevel(table->GetCheckPoint(25)), 2u);
    // The list holds signed numbers, so 2147483648 wraps to the smallest 32-bit value and sorts
    // first. Floor 25 is listed twice although the look-up keeps one point for it.
    EXPECT_EQ(table->CachedFloors(), (std::vector<std::int32_t>{-2147483647 - 1, 25, 25}));
    EXPECT_THAT([&] { table->GetCheckPoint(7); }, Fails("没有楼层为7的卡点"));
    OneCheckPoint clone = table->GetCheckPoint(25);
    EXPECT_EQ(table->NextFloor(clone), 0u);
}

TEST_F(TestPresetTablesTest, TestSupportersByIdAndWeaponQuality) {
    auto table = Load<TestSupportGodWordTable>(
        R"({"Contents":{"1005":{"GodWordId":4,"BlueWeapon":31,"PurpleWeapon":41,"GoldWeapon":51}}})");
    const OneTestSupporter& row = table->GetTestSupporter(1005);
    EXPECT_EQ(table->Id(row), 1005u);
    // The index is the quality: 3, 4 and 5 pick the blue, purple and gold weapon, and the other
    // qualities tried give 0.
    const std::uint32_t byQuality[] = {0, 0, 0, 31, 41, 51, 0};
    for (std::uint32_t q = 0; q < 7; ++q)
        EXPECT_EQ(TestSupportGodWordTable::GetArtifactIdByQuality(row, q), byQuality[q]);
    // An unknown id throws, unlike an unknown quality.
    EXPECT_THAT([&] { table->GetTestSupporter(7); }, Fails("没有id为7的模拟器支援者神语配置"));
    OneTestSupporter clone = row;
    EXPECT_EQ(table->Id(clone), 0u);
}

}  // namespace
}  // namespace Orvex::Config
