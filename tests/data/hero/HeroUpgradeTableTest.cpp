/*
 * Pins how total experience becomes a rank and back, how level bounds and buffs are read, and
 * which rows the loading refuses. The tests load their own rows through Load, which first drops
 * the table published before, and then ask the table it returns. The maximum level can also come
 * from a static source, which belongs to no single table, so the fixture clears it after each
 * test.
 */
#include "data/hero/HeroUpgradeTable.h"

#include <gtest/gtest.h>

#include "HeroTables.h"

namespace Orvex::Config {
namespace {

class HeroUpgradeTableTest : public HeroTables {
protected:
    // A source set by one test would otherwise still answer MaxLevel in the tests that run after
    // it.
    void TearDown() override {
        HeroUpgradeTable::SetMaxLevelSource({});
        HeroTables::TearDown();
    }
};

TEST_F(HeroUpgradeTableTest, RanksAndExperienceOfTheWorkedExample) {
    // Level 3's ranks are stored out of order: the caches are the same.
    auto table = Load<HeroUpgradeTable>(R"({"Contents":{
    "2":{"Properties":[5,3,5],"RankExp":[{"Rank":1,"Exp":100},{"Rank":2,"Exp":250},{"Rank":3,"Exp":450}]},
    "3":{"RankExp":[{"Rank":3,"Exp":450},{"Rank":1,"Exp":100},{"Rank":2,"Exp":250}]}}})");
    ASSERT_NE(table, nullptr);
    // Exp is a running total that marks the end of its rank. A total of 120 has passed 100 but not
    // 250, so it is rank 2 with 120 - 100 = 20 into it. The last rank caps both answers: from 450
    // on the rank stays 3 and the current experience stays 450 - 250 = 200.
    struct Case {
        double exp;
        std::uint32_t rank;
        double current;
    } cases[] = {{0, 1, 0},   {99.5, 1, 99.5}, {100, 2, 0},   {120, 2, 20},
                 {250, 3, 0}, {449, 3, 199},   {450, 3, 200}, {10000, 3, 200}};
    for (std::uint32_t level : {2u, 3u}) {
        for (const Case& c : cases) {
            EXPECT_EQ(table->GetRankByTotalExp(level, c.exp), c.rank) << level << " " << c.exp;
            EXPECT_DOUBLE_EQ(table->GetCurrentExpByTotalExp(level, c.exp), c.current)
                << level << " " << c.exp;
        }
    }
    // A rank begins where the one before it ends. Rank 0 answers 0 like rank 1, and rank 4, one
    // past the last, answers the end of rank 3.
    const double start[] = {0, 0, 100, 250, 450};  // ranks 0 to 4
    for (std::uint32_t rank = 0; rank <= 4; ++rank)
        EXPECT_DOUBLE_EQ(table->GetNeededExpByRank(2, rank), start[rank]);
    // The cost of a single rank is the gap between neighbouring totals, so rank 2 costs 250 - 100
    // = 150.
    EXPECT_DOUBLE_EQ(table->GetNeededExpOfUpgrade(2, 1), 100);
    EXPECT_DOUBLE_EQ(table->GetNeededExpOfUpgrade(2, 2), 150);
    EXPECT_DOUBLE_EQ(table->GetNeededExpOfUpgrade(2, 3), 200);
    // Ranks 0 and 4 have a start in the loop above but no cost: here a rank without an entry
    // throws.
    EXPECT_THAT([&] { table->GetNeededExpOfUpgrade(2, 4); }, Fails("未能找到等级4的升级配置"));
    EXPECT_THAT([&] { table->GetNeededExpOfUpgrade(2, 0); }, Fails("未能找到等级0的升级配置"));
    EXPECT_EQ(table->GetMinRank(3), 1u);
    EXPECT_EQ(table->GetMaxRank(3), 3u);
    EXPECT_THROW(table->GetRankByTotalExp(4, 0), std::out_of_range);
}

TEST_F(HeroUpgradeTableTest, RowsThatDoNotStartAtRankOneOrHaveOneRank) {
    auto table = Load<HeroUpgradeTable>(R"({"Contents":{
    "1":{"RankExp":[{"Rank":4,"Exp":100},{"Rank":5,"Exp":300}]},
    "2":{"RankExp":[{"Rank":1,"Exp":80}]}}})");
    EXPECT_EQ(table->GetRankByTotalExp(1, 50),
              1u);  // below the first threshold: 1, not the smallest rank
    EXPECT_DOUBLE_EQ(table->GetCurrentExpByTotalExp(1, 50), 50);
    EXPECT_DOUBLE_EQ(table->GetNeededExpByRank(1, 4), 0);  // the smallest rank begins at 0
    EXPECT_DOUBLE_EQ(table->GetNeededExpByRank(1, 6), 300);
    // One rank: experience past the cap shows the whole rank instead of failing.
    EXPECT_EQ(table->GetRankByTotalExp(2, 500), 1u);
    // The only rank runs from 0 to 80, so 500 is cut to the full 80.
    EXPECT_DOUBLE_EQ(table->GetCurrentExpByTotalExp(2, 500), 80);
    EXPECT_DOUBLE_EQ(table->GetCurrentExpByTotalExp(2, 80), 80);
}

TEST_F(HeroUpgradeTableTest, LevelsBuffsAndFailingRows) {
    auto table = Load<HeroUpgradeTable>(R"({"Contents":{
    "3":{"Properties":[7,8],"RankExp":[{"Rank":1,"Exp":1}]},
    "1":{"Properties":[1],"RankExp":[{"Rank":1,"Exp":1}]},
    "2":{"RankExp":[{"Rank":1,"Exp":1}]}}})");
    EXPECT_EQ(table->MinLevel(), 3u);  // the first of the file, not the smallest
    EXPECT_EQ(table->MaxLevel(), 2u);  // without the system limits: the last of the file
    // A source overrides the rows even for a table that was loaded before the source was set.
    HeroUpgradeTable::SetMaxLevelSource([] { return 40u; });
    EXPECT_EQ(table->MaxLevel(), 40u);

    std::vector<std::uint32_t> buffs = table->GetBuffsIdByLevel(3);
    EXPECT_EQ(buffs, (std::vector<std::uint32_t>{7, 8}));
    buffs.push_back(9);
    EXPECT_EQ(table->GetBuffsIdByLevel(3).size(), 2u);  // a fresh list each call
    // A row without Properties gives an empty list, while a level without a row throws.
    EXPECT_TRUE(table->GetBuffsIdByLevel(2).empty());
    EXPECT_THAT([&] { table->GetBuffsIdByLevel(9); }, Fails("晋升等级不可为9"));

    // Rows that must not load: rank 1 given twice, two ranks that end at the same total, and a
    // level without RankExp.
    for (const char* json :
         {R"({"Contents":{"1":{"RankExp":[{"Rank":1,"Exp":1},{"Rank":1,"Exp":2}]}}})",
          R"({"Contents":{"1":{"RankExp":[{"Rank":1,"Exp":1},{"Rank":2,"Exp":1}]}}})",
          R"({"Contents":{"1":{"Properties":[1]}}})"}) {
        EXPECT_ANY_THROW(Load<HeroUpgradeTable>(json)) << json;
        // The table loaded above was dropped before the failing rows were prepared, so no earlier
        // table is left published in its place.
        EXPECT_EQ(HeroUpgradeTable::Instance(), nullptr);
    }
    EXPECT_NE(Load<HeroUpgradeTable>(R"({})"), nullptr);  // a table without rows prepares
}

}  // namespace
}  // namespace Orvex::Config
