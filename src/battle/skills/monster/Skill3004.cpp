/*
 * Runs a slam whose moments come from a timer of its own. Init puts one rectangle on the owner's
 * game object and shares it with the base as _skillRange; Used starts _msg, which then drives
 * SkillBegineS, EnableDamageS and SkillExitS on this object. The weapon look spans the time from
 * OnCasting to SkillExitS or Reset.
 */
#include "battle/skills/monster/Skill3004.h"
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/SkillRange.h"
#include "platform/engine/Animator.h"

namespace Orvex::Data {

ORVEX_SKILL(3004, Skill3004)

std::string Skill3004::CastingEffectName() const {
    const auto* monster = GetComponent<Monster>();
    return monster != nullptr ? monster->EffectSkill3003Cast : std::string();
}

void Skill3004::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    // Two shape values are requested because both area[0] and area[1] are read below. With area[0]
    // = 3 and a body radius of 0.5, Length becomes 3.5.
    const auto area = SkillRange::ShapeValues(*_cfgData, 2);
    _rangeRectangle = owner->GetGameObject()->AddComponent<SkillRangeRectangle>();
    _rangeRectangle->Length = area[0] + owner->PhysicsRadius;
    _rangeRectangle->Width = area[1];
    _rangeRectangle->Center = owner->GetTransform();
    _skillRange = _rangeRectangle;
    RequireMonster(*owner, 3004);
}

void Skill3004::OnCasting() {
    SkillBase::OnCasting();
    if (auto* monster = GetComponent<Monster>()) {
        _look.Show(*monster, monster->EffectSkill3003Weapon, 1, monster->EffectSkill3003Hand,
                   _person->ViewScale());
        ShowFloatingInfo();
    }
}

void Skill3004::Used() {
    SkillBase::Used();
    // Takes back a triple speed that an earlier use may have left, so the stretch before the begin
    // moment plays at normal speed.
    SetSpeed(1);
    _msg.SendMsgOneDamage(0, 0.1f, 0.5f, 0.9f, 1, this);
}

void Skill3004::SkillBegineS() {
    SetSpeed(AnimationRation);
    // The previous effect has to go before the member is overwritten, since effect holds just one.
    DestroyEffect();
    effect =
        BattleServices::PlayEffectAtPos(effectPrefab(), _person->GetTransform(), 3.5f, 1, true);
}

void Skill3004::EnableDamageS() {
    auto* attack = _person->personAtk();
    // Without an attack component the candidate list is empty, so no damage call follows.
    const auto targets = _rangeRectangle->GetEnemyInRange(
        attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
    if (!targets.empty())
        SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(), false, true);
}

void Skill3004::SkillExitS() {
    SkillBase::SkillExitS();
    SetSpeed(1);
    _look.End();
}

void Skill3004::Reset() {
    SkillBase::Reset();
    _look.End();
}

// _msg was given this object, and EnableDamageS uses _rangeRectangle without a null check, so no
// timed moment may arrive once this method is through.
void Skill3004::SkillDestroy() {
    _rangeRectangle = nullptr;  // the base disposes it as the skill's area
    SkillBase::SkillDestroy();
    _msg.StopAllCoroutine();
}

void Skill3004::SetSpeed(float speed) {
    if (auto* animator = _person->PlayerAnim)
        animator->SetSpeed(speed);
}

}  // namespace Orvex::Data
