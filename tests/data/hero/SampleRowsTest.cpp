// The local server's sample rows of this folder's tables: each loads and prepares, and the rows
// name only skills, buffs, statuses and levels that the other sample tables hold.
#include <set>

#include <gtest/gtest.h>

#include "HeroTables.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/FailurePanelTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/RandomNameTable.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/hero/StatusTable.h"
#include "data/hero/TargetConfigTable.h"
#include "data/hero/TestCheckPointTable.h"
#include "data/hero/TestSupportGodWordTable.h"

namespace Orvex::Config {
namespace {

class SampleRowsTest : public HeroTables {};

// Sample drops only the table of the type it loads, so these tables stay published side by side
// and the rows of one can be followed into another. A broken reference shows up as a look-up that
// throws or as an id that Contains does not find.
TEST_F(SampleRowsTest, SampleGameIsCoherent) {
    auto skills = Sample<SkillTable>();
    auto buffs = Sample<BuffsPropertyTable>();
    auto statuses = Sample<StatusTable>();
    auto levels = Sample<HeroUpgradeTable>();
    auto promotion = Sample<PromotionConfigTable>();
    auto learnable = Sample<SkillUnlockTable>();
    auto runes = Sample<RuneUnlockTable>();
    auto points = Sample<BattlePointTable>();
    // No check below reads these five tables; Sample itself still demands that each loads and
    // holds at least one row.
    Sample<TargetConfigTable>();
    Sample<RandomNameTable>();
    Sample<FailurePanelTable>();
    Sample<TestCheckPointTable>();
    Sample<TestSupportGodWordTable>();

    for (const auto& e : skills->Contents()) {
        // Zeros are already left out of the container ids, so each id must name a skill row.
        for (std::uint32_t child : SkillTable::GetContainerIds(e.value()))
            EXPECT_NO_THROW(skills->GetSkillInfoById(child));
        for (std::uint32_t s : e.value().statusonself())
            EXPECT_NO_THROW(statuses->GetOneStatusById(s));
        for (std::uint32_t s : e.value().statusonenemy())
            EXPECT_NO_THROW(statuses->GetOneStatusById(s));
        // Parameters fall back to the first level, and a skill without levels has none to offer,
        // so only skills with levels are asked for a filled description.
        if (e.value().properties_size() > 0) {
            EXPECT_NO_THROW(skills->GetDescription(e.value(), 1, 1));
        }
    }
    for (std::uint32_t id : learnable->GetAllSkills())
        EXPECT_NO_THROW(skills->GetSkillInfoById(id));
    // A rune belongs to a skill a hero can learn, or to one of the first tutorial's preset hero
    // (skills 1 and 16 carry its runes 252 and 325).
    const std::set<std::uint32_t> preset{1, 14, 16};
    for (const auto& e : runes->Contents()) {
        EXPECT_NO_THROW(skills->GetSkillInfoById(e.value().skillid()));
        // The two references differ: skillid() is the rune's own row in the skill table,
        // relatedskill() the skill it belongs to.
        EXPECT_TRUE(learnable->IsSkillId(e.value().relatedskill()) ||
                    preset.contains(e.value().relatedskill()))
            << "rune " << e.value().skillid();
    }
    // The level is the key in both tables, so each hero level needs a promotion row under the same
    // key.
    for (const auto& e : levels->Contents()) {
        EXPECT_NO_THROW(promotion->GetPromotionConfigByLevel(e.key()));
        for (std::uint32_t buff : levels->GetBuffsIdByLevel(e.key())) {
            const OneBuff& row = buffs->GetOneBuffConfigById(buff);
            // Combat power asks the strict level rank + 5 * (stage - 1) of every stage.
            const auto& stage = promotion->GetPromotionConfigByLevel(e.key());
            // Stages count from 1. With a highest rank of 20, stages 1, 2 and 3 ask for the buff
            // levels 20, 25 and 30, and a buff that lacks one of them throws. Only the highest
            // rank is tried, not the ranks below it.
            for (std::int32_t s = 1; s <= PromotionConfigTable::GetStageCount(stage); ++s) {
                EXPECT_NO_THROW(
                    buffs->GetBuffValueByBuffLevel(row, levels->GetMaxRank(e.key()) + 5 * s - 5));
            }
        }
        for (const auto& stage : promotion->GetPromotionConfigByLevel(e.key()).param()) {
            // An id of 0 stands for no skill and is accepted. The buff ids of a stage are looked
            // up in the skill table as well, unlike the level's own buffs above, which are rows of
            // the buff table.
            for (std::uint32_t id : stage.proskill())
                EXPECT_TRUE(id == 0 || skills->Contents().Contains(id)) << id;
            for (std::uint32_t id : stage.buff())
                EXPECT_TRUE(id == 0 || skills->Contents().Contains(id)) << id;
        }
    }
    for (const auto& e : points->Contents()) {
        // The buffid of a row names a skill only when IsSkill holds, so the other rows are passed
        // over.
        if (BattlePointTable::IsSkill(e.value())) {
            EXPECT_TRUE(skills->Contents().Contains(e.value().buffid()));
        }
    }
}

}  // namespace
}  // namespace Orvex::Config
