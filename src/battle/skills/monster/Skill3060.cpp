/*
 * Init reads the two status arguments once and each use passes them on in the order addRation,
 * duration.
 */
#include "battle/skills/monster/Skill3060.h"
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/Person.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillLevel.h"

namespace Orvex::Data {

ORVEX_SKILL(3060, Skill3060)

void Skill3060::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    addRation = V(0, 0);
    duration = V(0, 1);
}

void Skill3060::Used() {
    SkillBase::Used();
    SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
    // std::any keeps the exact type, here float, so the status must read both values as float; a
    // cast to double or int would fail.
    if (_person->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0),
                              {std::any(addRation), std::any(duration)}))
        ShowFloatingInfo();
}

}  // namespace Orvex::Data
