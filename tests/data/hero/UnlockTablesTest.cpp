/*
 * Loads small hero unlock tables from JSON and checks look-up by id, the grouped lists and
 * rejected input. In the JSON the row keys differ from the SkillID values, so a look-up that used
 * the wrong one would fail here. Each test works through one valid table first, then loads a table
 * with a repeated SkillID and checks that this throws and that no instance is published.
 */
#include <gtest/gtest.h>

#include "HeroTables.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillUnlockTable.h"

namespace Orvex::Config {
namespace {

class UnlockTablesTest : public HeroTables {};

TEST_F(UnlockTablesTest, SkillsAreFoundByTheirOwnIdAndListedByLibraryLevel) {
    auto table = Load<SkillUnlockTable>(R"({"Contents":{
    "3":{"SkillID":101,"UnlockValue":2,"UpgradeCost":[10,20,40]},
    "1":{"SkillID":102,"UnlockValue":1},
    "2":{"SkillID":103,"UnlockValue":2},
    "4":{"SkillID":104}}})");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsSkillId(101));
    EXPECT_FALSE(table->IsSkillId(3));
    EXPECT_EQ(table->GetOneSkillUnlockConfigById(101).upgradecost(1), 20);
    EXPECT_THAT([&] { table->GetOneSkillUnlockConfigById(3); },
                Fails("技能解锁配置中没有Id为3的配置信息"));
    // Row-key order would give 102, 103, 101, 104, so the list is not ordered by the keys of
    // Contents.
    EXPECT_EQ(table->GetAllSkills(), (std::vector<std::uint32_t>{101, 102, 103, 104}));
    EXPECT_EQ(table->GetSkillsOfLibraryLevel(2), (std::vector<std::uint32_t>{101, 103}));
    // Row 4 has no UnlockValue; the missing field reads as 0, which puts skill 104 under level 0
    // instead of leaving it out.
    EXPECT_EQ(table->GetSkillsOfLibraryLevel(0), (std::vector<std::uint32_t>{104}));
    EXPECT_TRUE(table->GetSkillsOfLibraryLevel(5).empty());

    EXPECT_ANY_THROW(
        Load<SkillUnlockTable>(R"({"Contents":{"1":{"SkillID":7},"2":{"SkillID":7}}})"));
    EXPECT_EQ(SkillUnlockTable::Instance(), nullptr);
}

TEST_F(UnlockTablesTest, RunesAreGroupedBySkillAndLibraryLevel) {
    auto table = Load<RuneUnlockTable>(R"({"Contents":{
    "1":{"SkillID":9001,"RelatedSkill":20,"UnlockValue":4,"ResearchTime":8},
    "2":{"SkillID":9002,"RelatedSkill":10,"UnlockValue":4},
    "3":{"SkillID":9003,"RelatedSkill":20,"UnlockValue":5},
    "4":{"SkillID":9004,"RelatedSkill":30,"UnlockValue":6}}})");
    ASSERT_NE(table, nullptr);
    // Skill 20 is named by rows 1 and 3 but listed once, at its first appearance; sorting would
    // give 10, 20, 30.
    EXPECT_EQ(table->GetAllSkills(), (std::vector<std::uint32_t>{20, 10, 30}));
    EXPECT_EQ(&table->GetAllSkills(), &table->GetAllSkills());  // the table's own list
    const auto& runes = table->GetRunesBySkillId(20);
    ASSERT_EQ(runes.size(), 2u);
    // Addresses are compared, not contents: a group points at the very rows the look-up by id
    // returns.
    EXPECT_EQ(runes[0], &table->GetOneRuneUnlockById(9001));
    EXPECT_EQ(runes[1], &table->GetOneRuneUnlockById(9003));
    EXPECT_TRUE(table->GetRunesBySkillId(40).empty());
    EXPECT_EQ(table->GetRunesOfLibraryLevel(4), (std::vector<std::uint32_t>{9001, 9002}));
    EXPECT_TRUE(table->GetRunesOfLibraryLevel(7).empty());
    EXPECT_TRUE(table->IsRuneId(9004));
    // 4 is the row key of rune 9004, not a rune id.
    EXPECT_FALSE(table->IsRuneId(4));
    EXPECT_THAT([&] { table->GetOneRuneUnlockById(0); }, Fails("未找到符文ID为0的配置信息"));

    // A research of 8 hours started at 10:00 ends at 18:00.
    const platform::DateTime start(2024, 5, 1, 10, 0, 0);
    EXPECT_EQ(RuneUnlockTable::GetResearchEndTime(table->GetOneRuneUnlockById(9001), start),
              platform::DateTime(2024, 5, 1, 18, 0, 0));

    EXPECT_ANY_THROW(
        Load<RuneUnlockTable>(R"({"Contents":{"1":{"SkillID":9001},"2":{"SkillID":9001}}})"));
    EXPECT_EQ(RuneUnlockTable::Instance(), nullptr);
}

}  // namespace
}  // namespace Orvex::Config
