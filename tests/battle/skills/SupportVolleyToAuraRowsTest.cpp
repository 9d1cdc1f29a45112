// The local server's rows of the supporter skills from the arrow volley to the hovering ball: at
// every level each skill with its passive or rune is built, used and ended without a data fault,
// and its supporter is free again.
#include <gtest/gtest.h>

#include <string>

#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SupportSkillFixture.h"
#include "data/hero/SkillTable.h"
#include "data/hero/StatusTable.h"
#include "data/idle/EffectTable.h"

namespace Orvex::Data::Test {
namespace {

using SupportVolleyToAuraRows = SupportSkillFixture;

// Unlike tests that write their rows by hand, this one loads the sample tables, so a row lacking a
// value its skill reads shows up here as an error.
TEST_F(SupportVolleyToAuraRows, EveryRowBuildsAndUsesItsSkillAtEveryLevel) {
    tables.LoadSample<Config::SkillTable>();
    tables.LoadSample<Config::StatusTable>();
    tables.LoadSample<Config::EffectTable>();
    struct Set {
        std::uint32_t active, partner;  // 0: none
    };
    // Each pair is built on one supporter, since the partner works on the active skill of the same
    // actor. A partner of 0 leaves the active skill alone.
    const Set sets[] = {{6350, 0},    {6360, 0},    {6370, 0},    {6380, 0},    {6390, 0},
                        {6090, 6400}, {6410, 6420}, {6430, 6440}, {6450, 6460}, {6470, 6480},
                        {6490, 6500}, {6510, 6520}, {6710, 6720}, {6730, 6740}, {6750, 0},
                        {6760, 6770}, {6780, 6790}, {6800, 0},    {6810, 6820}, {6830, 0},
                        {6840, 6850}, {6890, 6900}};
    // The one enemy serves the whole loop and must outlive it, hence the 1e9 HP. Floats of that
    // size lie 64 apart, so small losses may vanish, and only the total is checked at the end.
    auto* enemy = Enemy("Enemy", {0, 0, 3}, 1e9f);
    auto* ally = Ally("Ally");
    ally->SetHP(300);
    for (std::int32_t level = 1; level <= 3; ++level) {
        for (const auto& set : sets) {
            SCOPED_TRACE(std::to_string(set.active) + " level " + std::to_string(level));
            auto [owner, support] = set.partner != 0
                                        ? Supporter("Owner", {SkillEntry(set.active, level),
                                                              SkillEntry(set.partner, level)})
                                        : Supporter("Owner", {SkillEntry(set.active, level)});
            auto* skill = SkillOf<SkillBaseSupport>(*owner);
            ASSERT_NE(skill, nullptr);
            skill->UseSupportSkillPre(enemy);
            // Skills 6090 and 6810 are used on the ally, the others on the enemy.
            skill->UseSupportSkill(set.active == 6090 || set.active == 6810 ? ally : enemy);
            // Seventy-five steps are 2.5 s, which lets delayed hits and statuses read their values
            // too.
            Steps(75);
            owner->personSkill()->Dispose();
            // One more step after the disposal, so that anything still running would report its
            // error before the check.
            Steps(1);
            EXPECT_FALSE(support->moveLocked);
            EXPECT_TRUE(errors.empty()) << errors.front();
            // Emptied so that a fault is reported only under the trace of the skill that caused
            // it.
            errors.clear();
        }
        {
            // The braces end this trace before the next one begins, otherwise both skills would be
            // named in a failure of 6530.
            SCOPED_TRACE("6811 level " + std::to_string(level));
            auto [helper, assister] = Assister("Helper", {SkillEntry(6811, level)}, ally);
            SkillOf<SkillBaseAssister>(*helper)->UseSupportSkill(ally);
            Steps(40);
            helper->personSkill()->Dispose();
            Steps(1);
            EXPECT_TRUE(errors.empty()) << errors.front();
            errors.clear();
        }
        SCOPED_TRACE("6530 level " + std::to_string(level));
        // Skill 6530 is never used by a call here: building it and letting time pass is enough.
        auto [owner, support] = Supporter("Aura", {SkillEntry(6530, level)});
        Steps(40);
        owner->personSkill()->Dispose();
        Steps(1);
        EXPECT_TRUE(errors.empty()) << errors.front();
        errors.clear();
    }
    EXPECT_LT(enemy->HP(), 1e9f);
}

}  // namespace
}  // namespace Orvex::Data::Test
