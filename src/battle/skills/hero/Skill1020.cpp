/*
 * Runs the whole set-up of Skill504 and then empties _Subs.
 */
#include "battle/skills/hero/Skill1020.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

ORVEX_SKILL(1020, Skill1020)

void Skill1020::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    Skill504::Init(owner, std::move(cfgData), std::move(skillData));
    // Must stay after the base call, or subscriptions made there would remain.
    _Subs.Clear();
}

}  // namespace Orvex::Data
