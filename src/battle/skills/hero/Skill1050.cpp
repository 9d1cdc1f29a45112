/*
 * Replaces the whirl's duration and radius by publishing the rune's own values. Init reads them
 * from the row at the current level, and InitProc passes them on with a callback, so Init has to
 * run first.
 */
#include "battle/skills/hero/Skill1050.h"
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

ORVEX_SKILL(1050, Skill1050)

void Skill1050::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    // Comes first because the reads below need _cfgData and _levelIndex.
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    _newDuration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    _newRange = SkillRange::ShapeValues(*_cfgData, 1)[0];
}

void Skill1050::InitProc() {
    SkillBasePassive::InitProc();
    // Duration goes before radius; swapping them would exchange seconds and units unnoticed, as
    // both are floats.
    HeroRuneLink::Publish(_person, _cfgData->skillid(), {_newDuration, _newRange},
                          HeroRuneLink::CallBackOf(this, &Skill1050::PlayEffectCallBack));
}

void Skill1050::PlayEffectCallBack(const std::any&) {
    BattleServices::PlayEffectAtPos(effectPrefab(), _person->cachedTransform(), 3, 1, false);
}

}  // namespace Orvex::Data
