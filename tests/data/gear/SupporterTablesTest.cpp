// The supporter tables calling one another through their published instances: evolution steps and
// costs, the rank caps of evolution and promotion, the experience caps they give, and inheritance.
#include <string>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "../idle/IdleTestSupport.h"
#include "data/core/CharacterDataTables.h"
#include "data/core/ItemTable.h"
#include "data/gear/InheritParamTable.h"
#include "data/gear/InheritTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using IdleTest::TableSet;
using TestSupport::FakeCharacter;

// Ranks 1..40 of quality 3, rank r completed at 100·r.
std::string Steps(int top) {
    // The result has no brackets, so the caller supplies the array around it. Exp is where a rank
    // ends: rank 1 at 100, rank 2 at 200, so rank r begins at 100·(r-1).
    std::string steps;
    for (int r = 1; r <= top; ++r)
        steps += (r > 1 ? "," : "") + std::string("{\"Rank\":") + std::to_string(r) +
                 ",\"Exp\":" + std::to_string(100 * r) + "}";
    return steps;
}

// Loads the tables and puts the player at a rank cap of 20. A test may change player.stage freely,
// since the next one gets a new fixture.
class SupporterTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Supporters 1 and 3 share quality 3 and supporter 2 has quality 4. Supporter 2 gets no
        // evolution row below, which the expected errors rely on.
        tables.Load<SupportTable>(
            R"({"Contents":{"1":{"Quality":3},"2":{"Quality":4},"3":{"Quality":3}}})");
        // The top ranks differ, 40 for quality 3 and 50 for quality 4, so a cap taken from one
        // quality can be told from the highest of all.
        tables.Load<SupportUpgradeTable>(R"({"Contents":{"3":{"RankExp":[)" + Steps(40) +
                                         R"(]},"4":{"RankExp":[)" + Steps(50) + "]}}}");
        tables.Load<PromotionConfigTable>(
            R"({"Contents":{"1":{"Param":[{"MaxSupporterRank":20},{"MaxSupporterRank":0}]}}})");
        evolve = tables.Load<SupportEvolveTable>(R"({"Contents":{
      "1":{"Param":[{"Rank":10,"Cost":[{"Item":7,"Num":1}]},{"Rank":20,"Cost":[{"Item":8,"Num":2}]},{"Rank":30,"Cost":[{"Item":9,"Num":3}]}]},
      "3":{}}})");
        player.promotion = 1;
        player.stage = 1;  // MaxSupporterRank 20
    }

    TableSet tables;
    std::shared_ptr<const SupportEvolveTable> evolve;
    FakeCharacter player;
};

TEST_F(SupporterTablesTest, EvolutionStepsGiveRequirementsCapsAndCosts) {
    // Bound by reference because ID answers for the table's own row; the copy made at the end gets
    // 0.
    const auto& row = evolve->GetSupporterEvolveConfigByID(1);
    EXPECT_EQ(evolve->ID(row), 1u);
    struct Level {
        std::uint32_t level, requirement, maxRank;
        const char* cost;  // first cost item, "" for an empty list, "none" for no list
    };
    // From level 2 on, requirement and cost come from step level-2: level 3 needs rank 20 and item
    // 8. The rank cap comes from the step after that, so level 3 stops at 30, and level 4, with no
    // further step, gets quality 3's top rank 40. Level 5 is past the last step: the requirement
    // stays at 30, but there is no cost list.
    for (const Level& k : {Level{0, 1, 1, ""},
                           {1, 1, 10, ""},
                           {2, 10, 20, "7"},
                           {3, 20, 30, "8"},
                           {4, 30, 40, "9"},
                           {5, 30, 40, "none"}}) {
        EXPECT_EQ(SupportEvolveTable::GetRankRequirementByLevel(row, k.level), k.requirement)
            << "level " << k.level;
        EXPECT_EQ(evolve->GetMaxRankByLevel(row, k.level), k.maxRank) << "level " << k.level;
        const auto* costs = SupportEvolveTable::GetCostRequirementByLevel(row, k.level);
        const std::string cost = costs == nullptr ? "none"
                                 : costs->empty() ? ""
                                                  : std::to_string(costs->Get(0).item());
        EXPECT_EQ(cost, k.cost) << "level " << k.level;
    }
    EXPECT_EQ(SupportEvolveTable::GetRankRequirementByLevel(row, 1000), 30u);

    // The player's cap against the steps: a limit equal to a step's Rank stops at that step.
    for (auto [stage, maxLevel] :
         {std::pair{1u, 2u}, {2u, 4u}}) {  // caps 20 and (0: highest of all) 50
        player.stage = stage;
        // The level starts at 1 and gains one for each step whose Rank lies below the cap: under
        // 20 only rank 10 counts, giving 2, and under 50 the ranks 10, 20 and 30 give 4.
        EXPECT_EQ(SupportEvolveTable::GetMaxLevel(row, player), maxLevel) << "stage " << stage;
    }
    // The loop left stage 2, under which the next expectation would see 4 instead of 2.
    player.stage = 1;
    const auto supporters = SupportTable::Instance();
    EXPECT_EQ(supporters->GetMaxLevel(supporters->GetSupporterConfigById(1), player), 2u);

    // A row without steps is valid: level 1 at most, nothing to pay, the top rank above level 0.
    const auto& bare = evolve->GetSupporterEvolveConfigByID(3);
    EXPECT_EQ(SupportEvolveTable::GetMaxLevel(bare, player), 1u);
    EXPECT_TRUE(SupportEvolveTable::GetCostRequirementByLevel(bare, 1)->empty());
    EXPECT_EQ(SupportEvolveTable::GetCostRequirementByLevel(bare, 2), nullptr);
    EXPECT_EQ(evolve->GetMaxRankByLevel(bare, 1), 40u);
    // With no steps there is no last one to fall back on, so level 2 throws here, where row 1
    // answered 30 even for level 1000.
    EXPECT_THROW(SupportEvolveTable::GetRankRequirementByLevel(bare, 2), std::out_of_range);

    EXPECT_EQ(ErrorOf([&] { evolve->GetSupporterEvolveConfigByID(2); }), "没有ID为2的进阶配置");
    OneLevelSupporterEvolve clone = row;
    EXPECT_EQ(evolve->ID(clone), 0u);
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(clone, row));
}

TEST_F(SupporterTablesTest, ExperienceCapIsTheStartOfTheLowerRankCap) {
    const auto upgrade = SupportUpgradeTable::Instance();
    // Evolution level 3: cap rank 30; the player's stage caps at 20.
    EXPECT_EQ(upgrade->GetMaxRankByUser(player), 20u);
    // The lower of 30 and 20 is rank 20, which begins where rank 19 ends: 100·19 = 1900. Without
    // the player's limit rank 30 counts and gives 100·29 = 2900.
    EXPECT_EQ(upgrade->GetMaxExp(3, 3, 1, player), upgrade->GetNeededExpByRank(3, 20));
    EXPECT_EQ(upgrade->GetMaxExp(3, 3, 1, player), 1900u);
    EXPECT_EQ(upgrade->GetMaxExpWithoutUserLevel(3, 3, 1), 2900u);
    EXPECT_EQ(Data::CharacterDataTables::Current().GetMaxExp(3, 3, 1, player), 1900u);
    // A stage without a cap: the highest MaxRank of all qualities.
    player.stage = 2;
    EXPECT_EQ(upgrade->GetMaxRankByUser(player), 50u);
    EXPECT_EQ(upgrade->GetMaxExp(3, 3, 1, player), 2900u);
    // A supporter without an evolution row fails in the evolution table.
    EXPECT_EQ(ErrorOf([&] { upgrade->GetMaxExp(4, 1, 2, player); }), "没有ID为2的进阶配置");
}

TEST_F(SupporterTablesTest, BrokenStepListsFailAndKeepTheOldTable) {
    const auto before = SupportUpgradeTable::Instance();
    // In turn: a repeated rank, an Exp that does not rise, and an empty list.
    for (const char* rows :
         {R"({"Contents":{"3":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":1,"Exp":200}]}}})",
          R"({"Contents":{"3":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":2,"Exp":100}]}}})",
          R"({"Contents":{"3":{"RankExp":[]}}})"}) {
        EXPECT_ANY_THROW(tables.Load<SupportUpgradeTable>(rows)) << rows;
        EXPECT_EQ(SupportUpgradeTable::Instance(), before);
    }
}

TEST_F(SupporterTablesTest, InheritanceReadsLevelsValuesAndTeachingItems) {
    // The level is the last decimal digit plus one, so 12349 ends in 9 and gives 10.
    for (auto [skill, level] : {std::pair{12340u, 1u}, {12342u, 3u}, {12349u, 10u}}) {
        EXPECT_EQ(InheritTable::GetSkillLevel(skill), level) << skill;
    }
    const auto inherit = tables.Load<InheritTable>(R"({"Contents":{"1":0.25,"-2":0.5}})");
    EXPECT_EQ(inherit->GetProb(1), 0.25f);
    EXPECT_EQ(inherit->GetProb(-2), 0.5f);
    EXPECT_EQ(inherit->GetProb(3), 0.0f);

    tables.Load<ItemTable>(R"({"Contents":{"500":{},"501":{},"502":{}}})");
    // Row 2 is asked for values by quality; in the rows from 10000 on the key is the skill and
    // each Value a teaching item.
    const auto params = tables.Load<InheritParamTable>(R"({"Contents":{
    "2":{"Params":[{"Quality":3,"Value":100},{"Quality":4,"Value":200}]},
    "10000":{"Params":[{"Quality":1,"Value":500}]},
    "10001":{"Params":[{"Quality":1,"Value":501},{"Quality":2,"Value":502}]},
    "20001":{"Params":[{"Quality":1,"Value":9999},{"Quality":2,"Value":502}]}}})");
    EXPECT_EQ(params->GetValueByType(2, 4), 200);
    EXPECT_EQ(params->GetValueByType(2, 5), 0);
    EXPECT_EQ(params->GetValueByType(3, 3), 0);
    EXPECT_EQ(params->GetSkillByItem(500), 10000u);  // mapped, not listed
    EXPECT_EQ(params->GetSkillByItem(501), 10001u);
    EXPECT_EQ(params->GetSkillByItem(502), 20001u);  // the row read last wins
    EXPECT_EQ(params->GetSkillByItem(9999), 0u);     // not an item: listed, not mapped
    // Items stand in row order and repeats stay, so 502 appears twice.
    EXPECT_EQ(params->GetAllItems(), (std::vector<std::uint32_t>{501, 502, 9999, 502}));

    EXPECT_ANY_THROW(tables.Load<InheritParamTable>(
        R"({"Contents":{"2":{"Params":[{"Quality":3},{"Quality":3}]}}})"));
    EXPECT_EQ(InheritParamTable::Instance(), params);
}

}  // namespace
}  // namespace Orvex::Config
