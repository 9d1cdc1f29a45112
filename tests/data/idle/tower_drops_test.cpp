// Tower box typing and filling: floor bands, the box-type bands, three of a group and the supporter
// quality draw.
#include <gtest/gtest.h>

#include <set>

#include "data/gear/SupportTable.h"
#include "data/idle/TowerChestDropTable.h"
#include "data/idle/TowerDropProbTable.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "IdleTestSupport.h"

namespace Orvex::Config {
namespace {

using IdleTest::ScriptedRandom;

// Checks how a tower floor leads to a drop row, how that row's weights choose a box type or
// supporter quality, and how three ids are picked from a group. Tables are loaded from small JSON
// literals through the fixture's table set. Where chance is involved, a scripted generator hands
// out listed values in order and records the bound of each draw, so a test can verify both the
// result and the range asked for. Draws without a scripted generator are checked only for what
// holds whatever comes up.
class TowerDropsTest : public ::testing::Test {
protected:
    IdleTest::TableSet tables;
};

TEST_F(TowerDropsTest, AFloorBelongsToTheLastBandInStoredOrderThatStartsAtOrBelowIt) {
    // The keys 7, 8 and 9 differ from the starting floors 1, 11 and 21, so a lookup by key instead
    // of by Floor would fail here.
    auto ordered = tables.Load<TowerDropProbTable>(
        R"({"Contents":{"7":{"Floor":1,"Weapon":1},"8":{"Floor":11,"Weapon":2},"9":{"Floor":21,"Weapon":3}}})");
    ASSERT_NE(ordered, nullptr);
    // Both sides of each border are tried: 10 still belongs to the band of 1, 11 opens the next,
    // and 500 stays in the last band because bands have no upper end.
    for (auto [floor, weapon] : {std::pair{1u, 1}, {10u, 1}, {11u, 2}, {20u, 2}, {500u, 3}}) {
        EXPECT_EQ(ordered->GetConfigByFloor(floor).weapon(), weapon) << floor;
    }
    // Floor 0 lies below the first band, and the lookup throws instead of falling back to a row.
    EXPECT_ANY_THROW(ordered->GetConfigByFloor(0));

    // For floor 25 all three rows qualify and the last one stored wins, so the answer is level 2,
    // not the 3 of the highest band. Tables therefore have to list their floors in ascending order
    // to get the highest one.
    auto shuffled = tables.Load<TowerChestDropTable>(
        R"({"Contents":{"1":{"Floor":21,"SkillLv":3},"2":{"Floor":1,"SkillLv":1},"3":{"Floor":11,"SkillLv":2}}})");
    ASSERT_NE(shuffled, nullptr);
    EXPECT_EQ(shuffled->GetConfigByFloor(25).skilllv(),
              2u);  // the row of 11 stands after the row of 21
    EXPECT_EQ(shuffled->GetConfigByFloor(5).skilllv(), 1u);
}

TEST_F(TowerDropsTest, BoxTypeBandsRunWeaponSkillSupporterThenRune) {
    // With every weight at 1 each band is one draw wide: 0 is Weapon, 1 is Skill, 2 is Supporter,
    // and 3 is Rune once runes are counted.
    OneLevelTowerDrop row;
    row.set_weapon(1);
    row.set_skill(1);
    row.set_rune(1);
    row.set_supporter(1);
    ScriptedRandom withoutRunes({0, 1, 2});
    EXPECT_EQ(TowerDropProbTable::RandomBoxType(row, false, withoutRunes), TowerBoxType::Weapon);
    EXPECT_EQ(TowerDropProbTable::RandomBoxType(row, false, withoutRunes), TowerBoxType::Skill);
    EXPECT_EQ(TowerDropProbTable::RandomBoxType(row, false, withoutRunes), TowerBoxType::Supporter);
    // The row has a rune weight, but the false flag keeps it out of the total, so the bound is 3
    // and not 4.
    EXPECT_EQ(withoutRunes.bounds, (std::vector<std::int32_t>{3, 3, 3}));
    ScriptedRandom withRunes({3});
    EXPECT_EQ(TowerDropProbTable::RandomBoxType(row, true, withRunes), TowerBoxType::Rune);
    EXPECT_EQ(withRunes.bounds, (std::vector<std::int32_t>{4}));

    OneLevelTowerDrop onlyRunes;  // no counted weight: the draw is 0 and falls through to Rune
    onlyRunes.set_rune(5);
    EXPECT_EQ(TowerDropProbTable::RandomBoxType(onlyRunes, false), TowerBoxType::Rune);

    OneLevelTowerDrop negative;
    negative.set_weapon(-3);
    // The total is -3 here, and a negative total must end in an exception, not in a box type.
    EXPECT_THROW(TowerDropProbTable::RandomBoxType(negative, false),
                 platform::ArgumentOutOfRangeException);
}

TEST_F(TowerDropsTest, ThreeOfAGroupTakesTheThreeLowestKeysWithTiesInListOrder) {
    OneLevelTowerChestDrop row;
    for (std::uint32_t id : {11u, 12u, 13u, 14u, 15u})
        row.add_weapongroup(id);
    // The keys go to the ids in list order: 11 gets 50, 12 gets 7, 13 gets 50, 14 gets 3 and 15
    // gets 90. The lowest three are 3, 7 and 50, and the tie at 50 goes to 11 because it is listed
    // before 13.
    ScriptedRandom keys({50, 7, 50, 3, 90});
    EXPECT_EQ(TowerChestDropTable::PickThreeWeapon(row, keys),
              (std::vector<std::uint32_t>{14, 12, 11}));
    EXPECT_EQ(keys.bounds, (std::vector<std::int32_t>(5, 2147483647)));

    OneLevelTowerChestDrop pair;
    pair.add_skillgroup(4);
    pair.add_skillgroup(4);  // an id listed twice may come twice: positions are picked, not ids
    // Two entries are fewer than three, so both are returned and the result is shorter; callers
    // can't count on three ids.
    ScriptedRandom reversed({9, 1});
    EXPECT_EQ(TowerChestDropTable::PickThreeSkill(pair, reversed),
              (std::vector<std::uint32_t>{4, 4}));
    EXPECT_TRUE(TowerChestDropTable::PickThreeSkill(OneLevelTowerChestDrop()).empty());

    const auto drawn = TowerChestDropTable::PickThreeWeapon(row);  // the shared generator
    // The ids drawn here vary from run to run, so only their number is checked: five different ids
    // picked by position must give three different ones.
    EXPECT_EQ(std::set<std::uint32_t>(drawn.begin(), drawn.end()).size(), 3u);
}

TEST_F(TowerDropsTest, ThreeSupportersOfAQualityComeFromTheSupporterTable) {
    tables.Load<SupportTable>(
        R"({"Contents":{"21":{"Quality":4},"30":{"Quality":3},"22":{"Quality":4},"23":{"Quality":4},"24":{"Quality":4}}})");
    // The supporter of quality 3 gets no key. The others pair up as 21 with 8, 22 with 2, 23 with
    // 5 and 24 with 1, which sorts to 24, 22, 23.
    ScriptedRandom keys({8, 2, 5, 1});  // one key per supporter of quality 4, in the table's order
    EXPECT_EQ(TowerChestDropTable::PickThreeSupporter(4, keys),
              (std::vector<std::uint32_t>{24, 22, 23}));
    EXPECT_EQ(keys.bounds.size(), 4u);
    try {
        TowerChestDropTable::PickThreeSupporter(9);
        // Reached only if the call above returns; without it a missing exception would let the
        // test pass.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "没有品质为9+的支援者");
    }
}

TEST_F(TowerDropsTest, SupporterQualityIsDrawnByWeightOverThePreparedTotal) {
    auto table = tables.Load<TowerChestDropTable>(
        R"({"Contents":{"1":{"Floor":1,"SupporterGroup":[{"Quality":3,"Possibility":70},{"Quality":4,"Possibility":30}]},
                      "2":{"Floor":5,"SupporterGroup":[{"Quality":2,"Possibility":0},{"Quality":5,"Possibility":0}]},
                      "3":{"Floor":9}}})");
    ASSERT_NE(table, nullptr);
    // Held by reference on purpose: the total is found only for the table's own row, as the copy
    // further down shows.
    const OneLevelTowerChestDrop& row = table->GetConfigByFloor(1);
    EXPECT_EQ(table->TotalSupporterPossibility(row), 100);
    // The weights 70 and 30 split the draws into 0 to 69 for quality 3 and 70 to 99 for quality 4;
    // both ends of each band are tried.
    for (auto [draw, quality] : {std::pair{0, 3}, {69, 3}, {70, 4}, {99, 4}}) {
        ScriptedRandom random({draw});
        EXPECT_EQ(table->RandomSupporterQuality(row, random), quality) << draw;
        EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{100}));
    }
    EXPECT_EQ(table->RandomSupporterQuality(table->GetConfigByFloor(5)),
              2);                             // no weight: the first entry
    const OneLevelTowerChestDrop copy = row;  // never prepared: its total reads 0
    EXPECT_EQ(table->TotalSupporterPossibility(copy), 0);
    // A total of 0 selects the first entry even though this copy still carries the weights 70 and
    // 30.
    EXPECT_EQ(table->RandomSupporterQuality(copy), 3);
    // Floor 9 has no supporter group at all, so there is no first entry to fall back on and the
    // call throws.
    EXPECT_ANY_THROW(table->RandomSupporterQuality(table->GetConfigByFloor(9)));

    // The sum is one above the largest 32-bit signed value. The load has to fail here, because a
    // wrapped total would be negative.
    EXPECT_ANY_THROW(tables.Load<TowerChestDropTable>(
        R"({"Contents":{"1":{"SupporterGroup":[{"Quality":3,"Possibility":2147483647},{"Quality":4,"Possibility":1}]}}})"));
}

}  // namespace
}  // namespace Orvex::Config
