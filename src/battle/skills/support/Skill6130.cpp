/*
 * The cast and the hit are separate steps that share one circle. UseSupportSkill ties its centre
 * to the target's transform, plays the effect and starts the wait; TakeDamage reads the circle as
 * it stands by then.
 */
#include "battle/skills/support/Skill6130.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(6130, Skill6130)

void Skill6130::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupportAttack::Init(owner, std::move(cfgData), std::move(skillData));
    // _range keeps the circle's own type for setting Center; _skillRange refers to the same
    // object.
    _range = SkillRangeCircle::FromArea(*_person, *_cfgData);
    _skillRange = _range;
}

void Skill6130::UseSupportSkill(Person* target) {
    SkillBaseSupportAttack::UseSupportSkill(target);
    _range->Center = target->GetTransform();
    BattleServices::PlayEffectAtPos(effectPrefab(), target->GetTransform(), 5, 1, true);
    StartCoroutine(skillDuration(0.5f, 3));
}

void Skill6130::TakeDamage() {
    auto* attack = _person->personAtk();
    // The target's transform can be gone by the time of the hit; the blast then strikes no one and
    // announces nothing.
    if (attack == nullptr || _range->Center.Get() == nullptr)
        return;
    auto targets = _range->GetEnemyInRange(attack->GetEnemy());
    if (targets.empty())
        return;
    SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(), true,
                                IsPhysicalHurt());
    // Must stay after the damage call, since the list is moved into the message.
    platform::rx::MessageBroker::Default().Publish(
        MessageParamHitBySkill6030{_person, std::move(targets)});
}

}  // namespace Orvex::Data
