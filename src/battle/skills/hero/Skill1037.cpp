/*
 * Turns blocked hits into attack speed stacks that share one timer. ParentCallBack keeps the
 * shield flag, OnHurtMiss adds stacks while it is set, and durationRune counts down and calls
 * DropStacks. The buff is changed by sums, so _currentCount must always match what has been added.
 */
#include "battle/skills/hero/Skill1037.h"
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

ORVEX_SKILL(1037, Skill1037)

namespace {
constexpr std::uint32_t ATTACK_SPEED_BUFF = 159;
}

void Skill1037::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
    _addAtkRation = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    _addAtkDuration = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
    // The cast cuts the fraction off: 3.9 allows 3 stacks.
    _addAtkCount = static_cast<std::int32_t>(SkillLevel::V(*_cfgData, _levelIndex, 0, 2));
    _missHook.Attach(*owner, owner->OnHurtMiss, [this](float damage, Person* attacker) {
        return OnHurtMiss(damage, attacker);
    });
}

void Skill1037::ParentCallBack(const std::any& obj) {
    SkillBaseRune::ParentCallBack(obj);
    bool up = false;
    // An argument that is no bool leaves the flag as it was.
    if (HeroRuneLink::BoolArgument(obj, _cfgData->skillid(), up))
        _isParentSkillEffectAdded = up;
}

float Skill1037::OnHurtMiss(float damage, Person*) {
    // With the shield down the damage passes through unchanged and no stack is added.
    if (!_isParentSkillEffectAdded)
        return damage;
    // Renewed by every blocked hit, also at the cap; a running countdown picks it up.
    _timeRemain = _addAtkDuration;
    // Tested before the count goes up, so only the first stack starts a countdown.
    if (_currentCount == 0)
        StartCoroutine(durationRune());
    // With a cap of 3 the fourth hit counts to 4, is set back to 3 and adds no buff.
    if (++_currentCount > _addAtkCount) {
        _currentCount = _addAtkCount;
        return 0;
    }
    _person->PersonAttr()->AddBuffValue(ATTACK_SPEED_BUFF, _addAtkRation);
    return 0;
}

platform::Routine Skill1037::durationRune() {
    float last = platform::Time::time();
    while (_timeRemain > 0) {
        co_await platform::NextFrame{};
        const float now = platform::Time::time();
        _timeRemain -= now - last;
        last = now;
    }
    DropStacks();
}

void Skill1037::DropStacks() {
    // Takes off exactly the sum added: 3 stacks of 0.1 give -0.3. With no stacks it adds zero, so
    // repeated calls change nothing.
    if (auto* attr = _person != nullptr ? _person->PersonAttr() : nullptr)
        attr->AddBuffValue(ATTACK_SPEED_BUFF, -static_cast<float>(_currentCount) * _addAtkRation);
    _currentCount = 0;
}

void Skill1037::Reset() {
    SkillBaseRune::Reset();
    DropStacks();
}

void Skill1037::SkillDestroy() {
    // Detached first, so no further hit can add a stack during the teardown.
    _missHook.Detach();
    SkillBaseRune::SkillDestroy();
    DropStacks();
}

}  // namespace Orvex::Data
