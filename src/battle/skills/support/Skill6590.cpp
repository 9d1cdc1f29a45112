/*
 * Keeps a count of hits on one enemy at a time and tries to freeze it when the count is reached.
 * UseSupportSkill deals the hit and passes the target to AddPersonToPreFrozen, which starts,
 * raises or spends the count. CountDownClear runs beside it and drops the count when no further
 * hit comes in time. A count of 0 means that no one is marked, and ClearPreFrozenPerson is the one
 * way back to that state.
 */
#include "battle/skills/support/Skill6590.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

ORVEX_SKILL(6590, Skill6590)

Skill6590::~Skill6590() {
    // Destroyed before it woke, the skill got no SkillDestroy: the mark's look ends with it.
    if (auto* effect = _preFrozenEffect.Get())
        BattleServices::DestroyEffect(effect);
}

void Skill6590::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    _preFrozenTime = V(0, 1);
    // The cast cuts off any fraction, so a configured 3.0 gives 3 and 2.9 gives 2.
    _frozenCount = static_cast<std::int32_t>(V(0, 2));
    _frozenTime = V(0, 3);
}

void Skill6590::InitProc() {
    SkillBaseSupport::InitProc();
    BattleServices::AddToPreload(_perFrozenEffectName1);
    BattleServices::AddToPreload(_perFrozenEffectName2);
}

void Skill6590::UseSupportSkillPre(Person*) {
    BattleServices::PlayEffectAtParent(effectPrefab(), _person->GetTransform(), 3, {}, 1);
}

void Skill6590::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    TakeDamage(target);
}

void Skill6590::TakeDamage(Person* target) {
    bool isDie = false;
    SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, _cfgData->skillid(), false, true,
                               IsPhysicalHurt());
    AddPersonToPreFrozen(target);
}

void Skill6590::AddPersonToPreFrozen(Person* person) {
    // The count is tested as well as the person, because the weak reference alone cannot tell an
    // unmarked state from a marked enemy that is gone.
    if (_currentPreFrozenCount > 0 && _currentPreFrozenPerson.Get() == person) {
        ++_currentPreFrozenCount;
        if (_currentPreFrozenCount < _frozenCount) {
            // The running countdown reads this field each frame, so setting it prolongs the wait
            // without starting a second routine.
            _restTimeClear = _preFrozenTime;
            PlayPreFrozenEffect(person, _currentPreFrozenCount);
            return;
        }
        // With a count of 3, the first two hits show looks 1 and 2 and the third comes here. The
        // marks are spent even if the enemy resists, so the next hit starts again at 1.
        if (auto* attr = person->PersonAttr();
            attr != nullptr && attr->BeControlled(CONTROLL_LEVEL))
            person->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0), {std::any(_frozenTime)});
        ClearPreFrozenPerson();
        return;
    }
    // A hit on another enemy discards the old marks and stops their countdown, which would
    // otherwise clear the new mark too early.
    if (_currentPreFrozenCount > 0)
        ClearPreFrozenPerson();
    _currentPreFrozenPerson = person;
    ++_currentPreFrozenCount;
    _cor = StartCoroutine(CountDownClear());
    PlayPreFrozenEffect(person, _currentPreFrozenCount);
}

void Skill6590::PlayPreFrozenEffect(Person* target, std::int32_t count) {
    // The previous look goes first, so at most one is shown; from a count of 3 on there is none.
    if (auto* effect = _preFrozenEffect.Get())
        BattleServices::DestroyEffect(effect);
    _preFrozenEffect = nullptr;
    const char* name = count == 1   ? _perFrozenEffectName1
                       : count == 2 ? _perFrozenEffectName2
                                    : nullptr;
    if (name == nullptr)
        return;
    // Measured from the target's own height: a PhysicsHeight of 2 puts the look 3 units up.
    const auto offset = platform::Vector3::Up() * (target->PhysicsHeight + 1);
    _preFrozenEffect =
        BattleServices::PlayEffectAtParent(name, target->GetTransform(), 0, offset, 1);
}

platform::Routine Skill6590::CountDownClear() {
    _restTimeClear = _preFrozenTime;
    while (_restTimeClear > 0) {
        co_await platform::NextFrame{};
        _restTimeClear -= platform::Time::deltaTime();
    }
    _cor = {};  // not stopped from inside itself
    ClearPreFrozenPerson();
}

void Skill6590::ClearPreFrozenPerson() {
    _currentPreFrozenPerson = nullptr;
    _currentPreFrozenCount = 0;
    if (auto* effect = _preFrozenEffect.Get())
        BattleServices::DestroyEffect(effect);
    _preFrozenEffect = nullptr;
    // On a timeout CountDownClear has already emptied the handle, so this stops the routine only
    // when the call comes from elsewhere.
    StopCoroutine(_cor);
    _cor = {};
}

void Skill6590::SkillDestroy() {
    SkillBaseSupport::SkillDestroy();
    ClearPreFrozenPerson();
}

}  // namespace Orvex::Data
