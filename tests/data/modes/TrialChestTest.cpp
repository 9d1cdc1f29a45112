// The trial code, the chests of a run (earlier floors read through the published table) and the
// chest draws with their reward products.
#include <string>

#include <gtest/gtest.h>

#include "data/idle/IdleTestSupport.h"
#include "platform/base/ArgumentException.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "data/core/SystemLimitTable.h"
#include "data/modes/ChestConfigTable.h"
#include "data/modes/ModeLimitSources.h"
#include "data/modes/TrialConfigTable.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using Draws = IdleTest::ScriptedRandom;
using Chests = TrialConfigTable::Chests;

class TrialChestTest : public ::testing::Test {
protected:
    void SetUp() override { ModeLimitSources::Install(); }
    IdleTest::TableSet tables;
};

// A floor whose promotion levels 1 and 2 award chest type chest.
std::string Floor(int chest) {
    // Both levels award the same chest, so tests may ask as level 1 or 2; level 3 has no entry,
    // which the error tests rely on.
    return R"({"PlayerLv":[{"Level":1,"ChestType":)" + std::to_string(chest) +
           R"(},{"Level":2,"ChestType":)" + std::to_string(chest) + "}]}";
}

// Trial 1: floors of chests 11, 12, 13; trial 2: floors 21, 22; trial 3: ten floors.
std::string Trials() {
    std::string ten;
    // The comma goes before each floor but the first. The chest types run from 31 to 40.
    for (int f = 1; f <= 10; ++f)
        ten += (f > 1 ? "," : "") + Floor(30 + f);
    return R"({"Contents":{"1":{"Map":3,"Param":[)" + Floor(11) + "," + Floor(12) + "," +
           Floor(13) + R"(]},"2":{"Param":[)" + Floor(21) + "," + Floor(22) +
           R"(]},"3":{"Param":[)" + ten + "]}}}";
}

TEST_F(TrialChestTest, TheTrialCodePacksTrialFloorAndProgress) {
    // The code is trial * 65536 + floor * 256 + progress: 65536 + 512 + 100 = 66148.
    EXPECT_EQ(TrialConfigTable::GetSaveCode(1, 2, 100), 66148);
    EXPECT_EQ(TrialConfigTable::ParseTrialId(66148), 1);
    EXPECT_EQ(TrialConfigTable::ParseFloor(66148), 2);
    EXPECT_EQ(TrialConfigTable::ParseProgress(66148), 100);
    // The floor and progress are added onto a negative multiple of 65536, so parsing has to undo
    // that without letting the sign leak into the lower fields.
    const std::int32_t negative = TrialConfigTable::GetSaveCode(-3, 5, 7);
    EXPECT_EQ(TrialConfigTable::ParseTrialId(negative), -3);
    EXPECT_EQ(TrialConfigTable::ParseFloor(negative), 5);
    EXPECT_EQ(TrialConfigTable::ParseProgress(negative), 7);
    EXPECT_EQ(TrialConfigTable::GetSaveCode(1, 200, 300),
              65536 + 200 * 256 + 300);  // runs into the fields above
    EXPECT_EQ(TrialConfigTable::GetSaveCode(0x7FFF, 255, 255),
              static_cast<std::int32_t>(0x7FFFFFFFu));
    EXPECT_EQ(TrialConfigTable::GetSaveCode(0x8000, 0, 0), INT32_MIN);  // wraps, not undefined
}

TEST_F(TrialChestTest, ChestsOfARunByFloorAndProgress) {
    auto trials = tables.Load<TrialConfigTable>(Trials());
    const auto chests = [&](int trial, int floor, int progress) {
        return trials->GetChests(TrialConfigTable::GetSaveCode(trial, floor, progress), 1);
    };
    // Progress 30, 60 and 100 earn one, two and three chests of the floor itself, and the floor
    // before it fills the list up to three. Trial 1, floor 3 at 45 gives one 13 and two 12. The
    // first floor of trial 2 looks back to the last floor of trial 1, chest 13, while the very
    // first floor has nothing before it.
    const struct {
        int trial, floor, progress;
        Chests expected;
    } cases[] = {
        {1, 1, 29, {}},         {1, 1, 30, {{11, 1}}},          {1, 1, 59, {{11, 1}}},
        {1, 1, 60, {{11, 2}}},  {1, 1, 99, {{11, 2}}},          {1, 1, 100, {{11, 3}}},
        {1, 1, 127, {{11, 3}}}, {1, 3, 45, {{13, 1}, {12, 2}}}, {1, 3, 10, {{12, 3}}},
        {1, 2, 0, {{11, 3}}},   {2, 1, 70, {{21, 2}, {13, 1}}}, {2, 1, 0, {{13, 3}}},
        {1, 2, 100, {{12, 3}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chests(c.trial, c.floor, c.progress), c.expected)
            << c.trial << "/" << c.floor << " at " << c.progress;
    }
    // The result packs trial and floor without progress: 3 * 256 + 10 = 778.
    EXPECT_EQ(trials->GetMaxFloor(3), 778);
}

TEST_F(TrialChestTest, MissingTrialsFloorsAndLevelsNameWhatIsMissing) {
    auto trials = tables.Load<TrialConfigTable>(Trials());
    EXPECT_EQ(ErrorOf([&] { trials->GetTrialConfig(9); }), "没有Id为9的试炼配置");
    // The trial id keeps its sign through the code, so the message names -1 and not a large
    // positive number.
    EXPECT_EQ(ErrorOf([&] { trials->GetChests(TrialConfigTable::GetSaveCode(-1, 1, 50), 1); }),
              "没有Id为-1的试炼配置");
    EXPECT_EQ(ErrorOf([&] { trials->GetChests(TrialConfigTable::GetSaveCode(1, 4, 50), 1); }),
              "试炼1没有层数为4的配置信息");
    EXPECT_EQ(ErrorOf([&] { trials->GetChests(TrialConfigTable::GetSaveCode(1, 0, 50), 1); }),
              "试炼1没有层数为0的配置信息");
    // A floor of 128 or more spills into the bit above the floor field and reads as a floor below 128.
    EXPECT_EQ(ErrorOf([&] { trials->GetChests(TrialConfigTable::GetSaveCode(1, 132, 50), 1); }),
              "试炼1没有层数为4的配置信息");
    // The trial and the floor exist here and the player level is what is missing, so this message
    // names all three.
    EXPECT_EQ(ErrorOf([&] { trials->GetChests(TrialConfigTable::GetSaveCode(1, 2, 50), 3); }),
              "地图1第2层没有玩家晋升等级为3的宝箱配置");
    // 65792 is 65536 + 256, trial 1 and floor 1 at progress 0.
    EXPECT_EQ(ErrorOf([&] {
                  trials->GetTrialEntryByPlayerLevel(trials->GetOneTrialFloorByCode(65792), 3);
              }),
              "地图1第1层没有玩家晋升等级为3的配置");
}

TEST_F(TrialChestTest, EarlierFloorsAreReadThroughThePublishedTable) {
    // The first table is held on to while the second load replaces it as the published one.
    auto old = tables.Load<TrialConfigTable>(Trials());
    tables.Load<TrialConfigTable>(R"({"Contents":{"1":{"Param":[)" + Floor(91) + "," + Floor(92) +
                                  "]}}}");
    // Floor 3 itself comes from the table the call is made on, chest 13, but floor 2 comes from
    // the published one, chest 92 where the old table has 12.
    EXPECT_EQ(old->GetChests(TrialConfigTable::GetSaveCode(1, 3, 45), 1),
              (Chests{{13, 1}, {92, 2}}));
    const auto merged = TrialConfigTable::Instance()->GetChestsInDictionary(
        TrialConfigTable::GetSaveCode(1, 2, 0), 1);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged.at(91), 3);
}

TEST_F(TrialChestTest, ChestsOfTwoEqualTypesMergeIntoOneCount) {
    auto trials = tables.Load<TrialConfigTable>(R"({"Contents":{"1":{"Param":[)" + Floor(5) + "," +
                                                Floor(5) + "]}}}");
    // Progress 45 earns one chest of floor 2 and leaves two to floor 1. Both are type 5, so the
    // dictionary has to add them up; overwriting would leave 1 or 2.
    const auto merged = trials->GetChestsInDictionary(TrialConfigTable::GetSaveCode(1, 2, 45), 2);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged.at(5), 3);
}

TEST_F(TrialChestTest, TheLastOpenTrialLevel) {
    // This must come before the loads below: it checks the answer given while this test has loaded
    // no table.
    EXPECT_EQ(TrialConfigTable::GetMaxLevel(), 1283);
    tables.Load<TrialConfigTable>(Trials());
    EXPECT_EQ(TrialConfigTable::GetMaxLevel(), 778);
    tables.Load<SystemLimitTable>(R"({"Contents":{"1":{"TrialLimit":2}}})");
    // A limit of 2 stops at the last floor of trial 2, which has two floors: 2 * 256 + 2 = 514.
    EXPECT_EQ(TrialConfigTable::GetMaxLevel(), 514);
}

TEST_F(TrialChestTest, DuplicateLevelsInAFloorFailTheLoad) {
    auto trials = tables.Load<TrialConfigTable>(Trials());
    EXPECT_THROW(tables.Load<TrialConfigTable>(
                     R"({"Contents":{"1":{"Param":[{"PlayerLv":[{"Level":1},{"Level":1}]}]}}})"),
                 platform::ArgumentException);
    EXPECT_EQ(TrialConfigTable::Instance(), trials);
}

// The shares of chest 7 add up to thresholds 0.5, 0.75 and 1. Item 100 is in its first and third
// group, so draws can be summed; the shares of chest 8 end at 0.75.
constexpr const char* kChests = R"({"Contents":{
  "7":{"ChestQuality":"chest_7","Treasure":[
    {"Possibility":0.5,"ItemGroup":[{"ItemId":100,"ItemCount":5}]},
    {"Possibility":0.25,"ItemGroup":[{"ItemId":200,"ItemCount":1}]},
    {"Possibility":0.25,"ItemGroup":[{"ItemId":300,"ItemCount":2},{"ItemId":100,"ItemCount":1}]}]},
  "8":{"Treasure":[{"Possibility":0.5,"ItemGroup":[{"ItemId":1}]},{"Possibility":0.25,"ItemGroup":[{"ItemId":2}]}]},
  "9":{"Treasure":[{"Possibility":0.1},{"Possibility":0.2},{"Possibility":0.3},{"Possibility":0.4,"ItemGroup":[{"ItemId":4}]}]}}})";

TEST_F(TrialChestTest, ADrawTakesTheFirstGroupAboveIt) {
    auto table = tables.Load<ChestConfigTable>(kChests);
    const OneChestConfig& chest = table->GetChestByQuality(7);
    EXPECT_EQ(table->GetChestId(chest), 7u);
    EXPECT_EQ(ChestConfigTable::GetChestQuality(chest), "chest_7");
    // A draw equal to a threshold belongs to the next group: 0.4999 pays item 100, 0.5 already
    // pays 200.
    const struct {
        double draw;
        std::uint32_t item;
    } cases[] = {
        {0.0, 100},  {0.4999, 100}, {0.5, 200},       {0.7499, 200},
        {0.75, 300}, {0.9999, 300}, {0.99999999, 300}};  // the last rounds to 1.0f: the last group, not an error
    for (const auto& c : cases) {
        Draws draw({}, {c.draw});
        EXPECT_EQ(table->GetRewards(chest, draw).front().first, c.item) << c.draw;
    }
    Draws twice({}, {0.1, 0.2});
    // Comparing addresses shows that a draw returns a reference to the group held by the table,
    // not a copy made for each call.
    EXPECT_EQ(&table->GetRewards(chest, twice), &table->GetRewards(chest, twice));

    Draws past({}, {0.8});
    // 0.8 lies above the last threshold 0.75. Shares that clearly fall short of 1 are an error at
    // the draw, not a silent last group.
    EXPECT_THROW(table->GetRewards(table->GetChestByQuality(8), past), std::logic_error);
    // Shares whose float sum lands within rounding of 1 still take the last group at 1.0f.
    Draws whole({}, {1.0 - 1e-9});
    EXPECT_EQ(table->GetRewards(table->GetChestByQuality(9), whole).front().first, 4u);
    EXPECT_EQ(ErrorOf([&] { table->GetChestByQuality(6); }), "没有Id为6的宝箱");
}

TEST_F(TrialChestTest, RewardsMultiplyOneDrawPerListedChest) {
    auto table = tables.Load<ChestConfigTable>(kChests);
    // One scripted value is enough for three chests: the group is drawn once and its counts are
    // multiplied, 5 * 3 = 15.
    Draws one({}, {0.1});
    const auto tripled = table->GetRewards(ChestConfigTable::ChestList{{7, 3}}, one);
    EXPECT_EQ(tripled.size(), 1u);
    EXPECT_EQ(tripled.at(100), 15);
    // 0.9 takes the third group once, two of 300 and one of 100; 0.1 takes the first group twice,
    // 5 * 2 = 10 more of 100.
    Draws two({}, {0.9, 0.1});
    const auto both = table->GetRewards(ChestConfigTable::ChestList{{7, 1}, {7, 2}}, two);
    EXPECT_EQ(both.at(300), 2);
    EXPECT_EQ(both.at(100), 1 + 10);
    EXPECT_TRUE(two.Done());
    Draws none({}, {});
    EXPECT_TRUE(table->GetRewards(ChestConfigTable::ChestList{}, none).empty());
    Draws negative({}, {0.1});
    // The count is a plain factor with no lower bound, so -2 gives 5 * -2 = -10.
    EXPECT_EQ(table->GetRewards(ChestConfigTable::ChestList{{7, -2}}, negative).at(100), -10);
}

TEST_F(TrialChestTest, EqualThresholdsFailTheLoad) {
    auto table = tables.Load<ChestConfigTable>(kChests);
    // A share of 0 adds nothing, so the first two groups would both end at 0.5; the load fails and
    // the table published before stays in place.
    EXPECT_THROW(
        tables.Load<ChestConfigTable>(
            R"({"Contents":{"1":{"Treasure":[{"Possibility":0.5},{"Possibility":0},{"Possibility":0.5}]}}})"),
        platform::ArgumentException);
    EXPECT_EQ(ChestConfigTable::Instance(), table);
}

}  // namespace
}  // namespace Orvex::Config
