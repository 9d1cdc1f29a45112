// The dictionary steps of combat power: primary-attribute conversion, folding of supporter and team
// forms with the final attribute formulas, sums, and the safe buff look-up.
#include <gtest/gtest.h>

#include "battle_point_fixture.h"
#include "data/hero/BuffsPropertyTable.h"

namespace Orvex::Config::BattlePointTest {
namespace {

using R = BattlePointRules;
using Map = std::map<std::uint32_t, float>;

// Only the buff look-up needs a loaded table; the other tests work on plain dictionaries and use
// TEST without a fixture.
class BattlePointStepsTest : public HeroTables {};

TEST(BattlePointSteps, ProcessBuffsTurnsPrimaryAttributesIntoTheirParts) {
    // Each point of 250 gives 5 to key 100 and 1 to key 201, so 2 points become 10 and 2.
    Buffs buffs{{250, 2.0f}};
    R::ProcessBuffs(&buffs);
    EXPECT_EQ(Sorted(buffs), (Map{{100, 10.0f}, {201, 2.0f}}));

    // Every primary key at once; targets add onto what is there, keys 250-255 are gone.
    Buffs all{{100, 1.0f}, {250, 1.0f}, {251, 1.0f}, {252, 1.0f},
              {253, 1.0f}, {254, 1.0f}, {255, 1.0f}};
    R::ProcessBuffs(&all);
    // Key 100 shows the adding: 1 already held, 5 from key 250 and 3 from the other primary keys
    // make 9.
    EXPECT_EQ(Sorted(all), (Map{{100, 9.0f},
                                {105, 12.0f},
                                {110, 8.0f},
                                {114, 3.0f},
                                {117, 1.0f},
                                {118, 1.0f},
                                {200, 3.0f},
                                {201, 3.0f},
                                {202, 3.0f}}));

    // 249 lies just below the primary range, so it has to survive unchanged.
    Buffs none{{100, 3.0f}, {249, 1.0f}};
    R::ProcessBuffs(&none);
    EXPECT_EQ(Sorted(none), (Map{{100, 3.0f}, {249, 1.0f}}));
    R::ProcessBuffs(nullptr);
}

TEST(BattlePointSteps, PreCalBuffsFinishesTheMainAttributes) {
    Buffs empty;
    // The three main keys are written even when the input held none of them, so they can be read
    // afterwards without a presence check.
    R::PreCalBuffs(&empty, false);
    EXPECT_EQ(Sorted(empty), (Map{{100, 0.0f}, {105, 0.0f}, {110, 0.0f}}));

    // 1000 × (1 + 0.25 + 0.25) + 50 = 1550. The ratios 101 and 160 are summed before multiplying,
    // the flat 150 comes last, and all three keys are removed.
    Buffs example{{100, 1000.0f}, {101, 0.25f}, {160, 0.25f}, {150, 50.0f}};
    R::PreCalBuffs(&example, false);
    EXPECT_EQ(Sorted(example), (Map{{100, 1550.0f}, {105, 0.0f}, {110, 0.0f}}));

    // Every factor of the three formulas, in their single-precision order.
    Buffs full{{105, 10.0f}, {106, 0.5f}, {155, 0.1f}, {151, 3.0f}, {100, 20.0f},
               {101, 0.2f},  {160, 0.3f}, {154, 0.1f}, {157, 0.2f}, {150, 7.0f},
               {110, 30.0f}, {112, 0.4f}, {156, 0.5f}, {152, 2.0f}};
    // The maps are compared with exact float equality, so the grouping of these products matters:
    // a mathematically equal reordering may round differently and fail. Keys 160 (0.3) and 157
    // (0.2) enter both the 100 and the 110 formula, but not the 105 one.
    const float e105 = (10.0f * (1.0f + 0.5f)) * (1.0f + 0.1f) + 3.0f;
    const float e100 = ((20.0f * ((1.0f + 0.2f) + 0.3f)) * (1.0f + 0.1f)) * (1.0f + 0.2f) + 7.0f;
    const float e110 = ((30.0f * ((1.0f + 0.4f) + 0.3f)) * (1.0f + 0.5f)) * (1.0f + 0.2f) + 2.0f;
    R::PreCalBuffs(&full, false);
    EXPECT_EQ(Sorted(full), (Map{{100, e100}, {105, e105}, {110, e110}}));
    R::PreCalBuffs(nullptr, true);
}

TEST(BattlePointSteps, SupporterFormsFoldOnlyForSupportersTeamFormsAlways) {
    // With the flag false, the supporter keys 350 and 364 stay in the result as they were and do
    // not affect key 100.
    Buffs hero{{350, 0.5f}, {364, 2.0f}, {400, 0.5f}, {415, 1.0f}, {100, 10.0f}};
    R::PreCalBuffs(&hero, false);
    // 400 -> 101 and 415 -> 160, both consumed by the 100 formula: 10 × ((1 + 0.5) + 1).
    EXPECT_EQ(Sorted(hero),
              (Map{{100, 25.0f}, {105, 0.0f}, {110, 0.0f}, {350, 0.5f}, {364, 2.0f}}));

    // With the flag true, 350 folds into 101 before the formula runs, giving 10 × 1.5 = 15. 364
    // becomes 159, which no main formula consumes, and 356 adds its 4 to the 1 already held under
    // 201.
    Buffs supporter{{350, 0.5f}, {364, 2.0f}, {356, 4.0f}, {201, 1.0f}, {100, 10.0f}};
    R::PreCalBuffs(&supporter, true);
    EXPECT_EQ(Sorted(supporter),
              (Map{{100, 15.0f}, {105, 0.0f}, {110, 0.0f}, {159, 2.0f}, {201, 5.0f}}));
}

TEST(BattlePointSteps, ConversionTables) {
    const auto& support = R::Supportbuff2Calc();
    const auto& team = R::Teambuff2Calc();
    ASSERT_EQ(support.size(), 15u);
    ASSERT_EQ(team.size(), 16u);
    // Both tables share this list by offset: 353 and 403 both map to 104. The last entry, 160, has
    // only a team form (415), hence 15 entries against 16.
    const std::uint32_t general[] = {101, 112, 106, 104, 113, 116, 201, 202,
                                     139, 140, 141, 142, 127, 133, 159, 160};
    std::size_t i = 0;
    // The counter i stands for the offset from 400, so this passes only if the map iterates in
    // ascending key order without gaps.
    for (const auto& [key, id] : team) {
        EXPECT_EQ(key, 400 + i);
        EXPECT_EQ(id, general[i]);
        if (i < 15) {
            EXPECT_EQ(support.at(350 + static_cast<std::uint32_t>(i)), general[i]);
        }
        ++i;
    }
    std::vector<std::uint32_t> keys;
    for (const auto& [key, parts] : R::PrimaryAttributeConvertDictionary())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{250, 251, 252, 253, 254, 255}));
}

TEST(BattlePointSteps, SumsAndValues) {
    Buffs buffs;
    R::AddToDictionary(7, 0.1f, buffs);
    R::AddToDictionary(7, 0.2f, buffs);
    // The expected value is itself a float sum, because 0.1f + 0.2f need not equal the literal
    // 0.3f.
    EXPECT_EQ(R::GetValue(&buffs, 7), 0.1f + 0.2f);
    EXPECT_EQ(R::GetValue(&buffs, 8), 0.0f);
    EXPECT_EQ(R::GetValue(nullptr, 7), 0.0f);

    Character cData;
    cData.monthCard = true;
    R::AddMonthCardBuffs(cData, buffs);
    // A second call adds the bonus again, so a caller must run this step once per dictionary.
    R::AddMonthCardBuffs(cData, buffs);
    EXPECT_EQ(R::GetValue(&buffs, 300), 0.05f + 0.05f);
    EXPECT_EQ(R::GetValue(&buffs, 301), 0.05f + 0.05f);
    cData.monthCard = false;
    Buffs none;
    R::AddMonthCardBuffs(cData, none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(R::CalcSupportAttrRation(cData), 1.0f);
}

TEST_F(BattlePointStepsTest, FindBuffSafelyClampsTheLevelAndScales) {
    // 7 is the entry's id and 105 the attribute it feeds; look-ups use the first, and the results
    // are stored under the second.
    Load<BuffsPropertyTable>(R"({"Contents":{
    "7":{"BuffId":105,"BuffValue":[{"Lv":1,"Value":0.1},{"Lv":2,"Value":0.2},{"Lv":3,"Value":0.3}]}}})");
    Buffs buffs;
    R::FindBuffSafely(&buffs, 7, 9, 2.0f);   // above the last level: the last value
    R::FindBuffSafely(&buffs, 7, 0, 1.0f);   // below the first: the first value
    R::FindBuffSafely(&buffs, 8, 1, 1.0f);   // no entry: nothing
    R::FindBuffSafely(nullptr, 7, 1, 1.0f);  // no dictionary: nothing
    // Level 9 clamps to level 3 and is scaled (0.3 × 2), level 0 clamps to level 1 (0.1), about
    // 0.7 together. The sum is written in call order to match the float rounding.
    EXPECT_EQ(Sorted(buffs), (Map{{105, 0.3f * 2.0f + 0.1f}}));
}

}  // namespace
}  // namespace Orvex::Config::BattlePointTest
