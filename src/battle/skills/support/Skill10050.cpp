/*
 * Scales the owner's outgoing damage against one race through a hook that Init attaches and
 * SkillDestroy detaches; AttackRacial() supplies the race for both the damage test and the mark on
 * the owner.
 */
#include "battle/skills/support/Skill10050.h"

#include <vector>

#include "battle/actors/Person.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

ORVEX_SKILL(10050, Skill10050)

void Skill10050::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                      std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    _owner = owner;
    std::vector<float> values;
    if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
        return;
    _addRation = values[0];
    _hook.Attach(*owner,
                 [this](float damage, Person* target) { return OnChangeDamage(damage, target); });
    owner->AttackRacial = AttackRacial();
}

void Skill10050::SkillDestroy() {
    SkillBasePassive::SkillDestroy();
    _hook.Detach();
    if (auto* owner = _owner.Get())
        owner->AttackRacial = MonsterRacial::None;
}

float Skill10050::OnChangeDamage(float damage, Person* target) const {
    // The race is asked through the virtual call at each hit. With _addRation 0.2 a matching hit
    // of 50 becomes 60.
    if (target != nullptr && target->Racial == AttackRacial())
        return damage * (1 + _addRation);
    return damage;
}

}  // namespace Orvex::Data
