/*
 * Checks which failure hints a set of skills leads to, how one is picked at random, and which hint
 * stands for insufficient combat power. Lookups go from skill to hint entry, and the results point
 * into the loaded table, so entries are compared by address or turned into ids. The random test
 * reseeds the shared generator and replays its draws, so it depends on how many draws are made and
 * in what order.
 */
#include "data/hero/FailurePanelTable.h"

#include <gtest/gtest.h>

#include "HeroTables.h"
#include "data/core/FlintRandom.h"

namespace Orvex::Config {
namespace {

using Data::FlintRandom;
using Ids = std::vector<std::uint32_t>;

class FailurePanelTableTest : public HeroTables {
protected:
    void SetUp() override {
        table = Load<FailurePanelTable>(R"({"Contents":{
      "1":{"Description":"power","Skill":[0]},
      "2":{"Description":"dodge","Skill":[501,502]},
      "3":{"Description":"adds","Skill":[502,503]}}})");
        ASSERT_NE(table, nullptr);
    }
    Ids IdsOf(const std::vector<const FailureHintEntry*>& entries) {
        Ids ids;
        for (const auto* e : entries)
            ids.push_back(table->ID(*e));
        return ids;
    }
    std::shared_ptr<const FailurePanelTable> table;
};

TEST_F(FailurePanelTableTest, HintsBySkillWithAndWithoutExceptList) {
    EXPECT_EQ(table->BattlePointInsufficientHint(), table->GetFailureHintEntry(1));
    EXPECT_EQ(table->GetFailureHintEntry(4), nullptr);
    EXPECT_EQ(table->ID(*table->GetFailureHintEntry(3)), 3u);

    const Ids skills{503, 501, 502, 999};
    // Each skill in turn adds its entry: 503 gives 3, 501 and 502 both give 2, and 999 gives none.
    // Passing an exception list, even an empty one, also drops repeats.
    EXPECT_EQ(IdsOf(table->GetFailureHintEntries(skills)), (Ids{3, 2, 2}));
    EXPECT_EQ(IdsOf(table->GetFailureHintEntries(skills, Ids{})), (Ids{3, 2}));
    EXPECT_EQ(IdsOf(table->GetFailureHintEntries(skills, Ids{2})), (Ids{3}));
    EXPECT_TRUE(table->GetFailureHintEntries(Ids{0})
                    .empty());  // the combat-power hint is reached by no skill

    FailureHintEntry clone = *table->GetFailureHintEntry(3);
    EXPECT_EQ(table->ID(clone), 0u);
    EXPECT_EQ(clone.SerializeAsString(), table->GetFailureHintEntry(3)->SerializeAsString());
}

TEST_F(FailurePanelTableTest, RandomHintDrawsOncePerCandidate) {
    FlintRandom::Seed(3);
    const std::int32_t before = FlintRandom::Next(1000);
    FlintRandom::Seed(3);
    EXPECT_EQ(table->GetFailureHintEntryBySkills(Ids{999}), nullptr);  // no candidate, no draw
    EXPECT_EQ(FlintRandom::Next(1000), before);

    FlintRandom::Seed(3);
    EXPECT_EQ(table->GetFailureHintEntryBySkills(Ids{501, 502}), table->GetFailureHintEntry(2));
    const std::int32_t afterTwo = FlintRandom::Next(1000);
    FlintRandom::Seed(3);
    // Skills 501 and 502 both lead to entry 2, and without an exception list it counts twice, so
    // two draws must be spent to match.
    FlintRandom::Next(2147483647);
    FlintRandom::Next(2147483647);
    EXPECT_EQ(FlintRandom::Next(1000), afterTwo);
    EXPECT_EQ(table->GetFailureHintEntryBySkills(Ids{501, 502}, Ids{2}), nullptr);

    // The smallest draw wins: replay the draws to know which candidate that is.
    FlintRandom::Seed(8);
    const FailureHintEntry* drawn = table->GetFailureHintEntryBySkills(Ids{501, 503});
    FlintRandom::Seed(8);
    const std::int32_t a = FlintRandom::Next(2147483647), b = FlintRandom::Next(2147483647);
    // Entry 2 takes draw a and entry 3 draw b, in the order of the skills; on a tie the first
    // stays.
    EXPECT_EQ(drawn, table->GetFailureHintEntry(b < a ? 3 : 2));
}

TEST_F(FailurePanelTableTest, CombatPowerHintIsTheLastWithFirstSkillZero) {
    auto other = Load<FailurePanelTable>(R"({"Contents":{
    "1":{"Skill":[0,700]},"2":{"Skill":[800,0]},"3":{"Skill":[0]},"4":{}}})");
    // Entries 1 and 3 begin with 0 and the later one wins. Such an entry is left out of the skill
    // lookup, so 700 finds nothing, while entry 2 has its 0 in second place and is found by it.
    EXPECT_EQ(other->BattlePointInsufficientHint(), other->GetFailureHintEntry(3));
    EXPECT_TRUE(other->GetFailureHintEntries(Ids{700}).empty());
    EXPECT_EQ(other->GetFailureHintEntries(Ids{0}).front(), other->GetFailureHintEntry(2));
    EXPECT_EQ(other->ID(*other->GetFailureHintEntry(4)),
              4u);  // an entry without skills still loads
}

}  // namespace
}  // namespace Orvex::Config
