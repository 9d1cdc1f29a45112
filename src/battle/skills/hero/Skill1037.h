// Rune 1037 of hero skill 507: every hit the standing shield blocks adds V[0][0] to the hero's attack
// speed ratio (buff 159), up to V[0][2] stacks (truncated); V[0][1] s after the last blocked hit all
// stacks fall at once. Stacks outlive the shield; Reset and SkillDestroy take them off at once.
#pragma once

#include <cstdint>

#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data {

class Skill1037 final : public SkillBaseRune {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    // true when the shield has gone up, false when it has ended.
    void ParentCallBack(const std::any& obj) override;
    void SkillDestroy() override;
    void Reset() override;

    std::int32_t Stacks() const { return _currentCount; }

private:
    float OnHurtMiss(float damage, Person* attacker);
    platform::Routine durationRune();
    void DropStacks();

    float _addAtkRation = 0;
    float _addAtkDuration = 0;
    float _timeRemain = 0;
    std::int32_t _addAtkCount = 0;
    std::int32_t _currentCount = 0;
    bool _isParentSkillEffectAdded = false;
    HeldHook _missHook;
};

}  // namespace Orvex::Data
