/*
 * Shared set-up and hit of a fan-shaped strike: InitStrike has to run before Strike, which deals
 * the damage and returns those hit. Calling OnTakeDamage with them is left to the subclass.
 */
#include "battle/skills/artifact/ArtifactFanStrike.h"

#include "Configs/Skill.pb.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

void ArtifactFanStrike::InitStrike(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                                   std::shared_ptr<PersonSkillData> skillData,
                                   std::uint32_t partner) {
    // The fan needs the row while cfgData still holds it; the Init below moves the pointer away.
    _skillRange = SkillRangeFan::FromArea(*owner, *cfgData);
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    HeroRuneLink::KeepCallBack(owner, partner, OnTakeDamage, _Subs);
}

std::vector<Person*> ArtifactFanStrike::Strike(bool isPhysical) {
    return ArtifactSkills::Strike(*_person, _skillRange, _skillAttr, _cfgData->skillid(),
                                  isPhysical);
}

}  // namespace Orvex::Data
