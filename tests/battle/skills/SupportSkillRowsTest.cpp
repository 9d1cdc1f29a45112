// The local server's rows of the supporter skills: at every level each skill is built, used and
// ended without a data fault (every value, area and status slot it reads is there).
#include <gtest/gtest.h>

#include <string>

#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SupportSkillFixture.h"
#include "data/hero/SkillTable.h"
#include "data/hero/StatusTable.h"
#include "data/idle/EffectTable.h"

namespace Orvex::Data::Test {
namespace {

using SupportSkillRows = SupportSkillFixture;

// Smoke test over the sample tables: it walks three levels and, at each one, casts the supporter
// skills from a fresh supporter and the assist skills from a fresh assister, then looks at the
// error list the fixture collects. The enemy and the ally are shared by all rounds, while errors
// are cleared after each one so that a fault is reported under its own id and level. Amounts and
// timings are not checked here.
TEST_F(SupportSkillRows, EveryRowBuildsAndUsesItsSkillAtEveryLevel) {
    tables.LoadSample<Config::SkillTable>();
    tables.LoadSample<Config::StatusTable>();  // the status looks are preloaded
    tables.LoadSample<Config::EffectTable>();
    const std::uint32_t actives[] = {6000, 6010, 6020, 6030, 6040, 6050, 6060,
                                     6070, 6080, 6090, 6100, 6110, 6120, 6130};
    const std::uint32_t assists[] = {6021, 6051, 6061, 6071, 6091, 6111, 6121};
    // Has to outlive every skill at every level, as it is never renewed.
    auto* enemy = Enemy("Enemy", {0, 0, 3}, 1e9f);
    auto* ally = Ally("Ally");
    // Left well below its 1000 HP so that healing skills have something to restore.
    ally->SetHP(300);
    for (std::int32_t level = 1; level <= 3; ++level) {
        for (const std::uint32_t id : actives) {
            SCOPED_TRACE(std::to_string(id) + " level " + std::to_string(level));
            // The skill under test takes slot 0, where SkillOf looks; 6131 and 6133 only accompany
            // it.
            auto [owner, support] = Supporter(
                "Owner", {SkillEntry(id, level), SkillEntry(6131, level), SkillEntry(6133, level)});
            auto* skill = SkillOf<SkillBaseSupport>(*owner);
            ASSERT_NE(skill, nullptr);
            skill->InitProc();
            // The six ids listed are cast on the ally, the rest on the enemy.
            skill->UseSupportSkill(id == 6020 || id == 6050 || id == 6070 || id == 6090 ||
                                           id == 6110 || id == 6120
                                       ? ally
                                       : enemy);
            // About 1.3 s, so that delayed parts also get to read their values before the skill is
            // ended.
            Steps(40);
            skill->SkillDestroy();
            Steps(1);
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
            errors.clear();
        }
        for (const std::uint32_t id : assists) {
            SCOPED_TRACE(std::to_string(id) + " level " + std::to_string(level));
            auto [helper, assister] = Assister("Helper", {SkillEntry(id, level)}, ally);
            auto* skill = SkillOf<SkillBaseAssister>(*helper);
            ASSERT_NE(skill, nullptr);
            skill->UseSupportSkill(ally);
            skill->SkillDestroy();
            Steps(1);
            EXPECT_TRUE(errors.empty()) << errors.front();
            errors.clear();
        }
    }
    // Keeps the test from passing on skills that quietly do nothing.
    EXPECT_FALSE(statusRequests.empty());
}

}  // namespace
}  // namespace Orvex::Data::Test
