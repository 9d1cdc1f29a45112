/*
 * Raises a shield that soaks up the boss's damage for a time and then ends in one of two ways.
 * SpawnShield sets the shield's HP, hooks OnPersonHurt into the boss's OnHurt and waits;
 * OnPersonHurt uses the HP up and, at 0, starts DestroyShield. The two routines meet in _isBroken:
 * DestroyShield sets it and SpawnShield reads it after its wait, so a broken shield does not
 * explode.
 */
#include "battle/skills/monster/Skill3220.h"
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

ORVEX_SKILL(3220, Skill3220)

namespace {

// Plays `state` on the shield's animation; false when the shield has none.
bool PlayOnShield(platform::GameObject& shield, const char* state) {
    auto* animator = shield.GetComponentInChildren<platform::Animator>();
    if (animator == nullptr)
        return false;
    animator->Play(state);
    return true;
}

}  // namespace

void Skill3220::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    _DefendHitRadio = V(0, 1);
    _duration = V(0, 2);
    _range = SkillRangeCircle::FromArea(*owner, *_cfgData);
    _skillRange = _range;
}

void Skill3220::OnCasting() {
    SkillBase::OnCasting();
    ShowFloatingInfo();
}

void Skill3220::EnableDamageS() {
    StartCoroutine(SpawnShield());
}

platform::Routine Skill3220::SpawnShield() {
    _isBroken = false;
    // With SkillDefendDamage 300, SR 1.5 and V[0][1] 2 the shield holds 300 / 1.5 × 2 = 400.
    _defendHp = PerRatio(_skillAttr.SkillDefendDamage, SR, 3220, _ratioLogged) * _DefendHitRadio;
    if (SR == 0)
        co_return;
    _shieldGo = PlayAttached(effectPrefab(), _person->cachedTransform(), _person->ViewScale());
    _hook.Attach(*_person, _person->OnHurt,
                 [this](float damage, Person* owner) { return OnPersonHurt(damage, owner); });
    co_await platform::WaitForSeconds(_duration);
    if (_isBroken)
        co_return;
    // Lasted its time: it explodes.
    _hook.Detach();
    if (auto* shield = _shieldGo.Get())
        PlayOnShield(*shield, "explode");
    // The hook is already off, so hits during the explosion reach the boss whole.
    co_await platform::WaitForSeconds(0.5f);
    StrikeArea(*_person, *_range, _skillAttr, _cfgData->skillid(), false);
    co_await platform::WaitForSeconds(0.5f);
    EndEffect(_shieldGo);
}

// Returns the damage that still gets through. With 100 left, a hit of 40 returns 0 and leaves 60;
// a hit of 90 then breaks the shield and returns 30, while one of exactly 60 would break it and
// return 0.
float Skill3220::OnPersonHurt(float damage, Person*) {
    if (_defendHp <= 0)
        return damage;
    if (damage < _defendHp) {
        _defendHp -= damage;
        return 0;
    }
    const float left = _defendHp;
    _defendHp = 0;
    SkillCD::GameManagerHost().StartCoroutine(DestroyShield(this, _person, _shieldGo));
    return damage - left;
}

platform::Routine Skill3220::DestroyShield(platform::WeakRef<Skill3220> skill,
                                           platform::WeakRef<Person> caster,
                                           platform::WeakRef<platform::GameObject> shield) {
    if (!skill || !caster)
        co_return;
    skill->_isBroken = true;
    skill->_hook.Detach();
    if (!shield)
        co_return;
    if (PlayOnShield(*shield.Get(), "disappear")) {
        co_await platform::WaitForSeconds(1);
        if (!skill || !caster || !shield)
            co_return;
    }
    BattleServices::DestroyEffect(shield.Get());
    // A new cast during the fade may have stored another shield, and that reference must stay.
    if (skill->_shieldGo == shield)
        skill->_shieldGo.Reset();
}

void Skill3220::SkillDestroy() {
    SkillBase::SkillDestroy();
    // The hook's lambda holds a bare this, so it has to come off before the skill goes.
    _hook.Detach();
    EndEffect(_shieldGo);
}

}  // namespace Orvex::Data
