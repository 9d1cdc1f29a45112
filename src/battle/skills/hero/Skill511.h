// Hero skill 511: a burst around the hero that stuns, deals no damage. At the damage moment every
// enemy in the circle (A[0]) that the control test lets through (level 5) gets the row's first
// enemy status with the stun time V[0][0] shortened by its own control reduction. Rune 1055 sets
// the radius and plays its own burst in place of the skill's, rune 1056 the stun time, rune 1057
// gives the hero a status of strength (enemies caught × value).
//
// Init is the skill's own: ratio 1, S[0][0], no initial cool-down unless the entry arms one; the
// level row is clamped as in the base.
#pragma once

#include <cstdint>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill511 final : public SkillBase {
public:
    static constexpr std::int32_t CONTROLL_LEVEL = 5;

    std::int32_t AnimationStateName() const override { return 511; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill511;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillBegineS() override;
    void EnableDamageS() override;

    SkillRangeCircle* Circle() const { return _circle; }
    float StunTime() const { return _stunTime; }

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);

    float _stunTime = 0;
    RuneCallBack PlayEffectCallBack;
    float _addAtkRation = 0;
    float _addAtkDuration = 0;
    std::uint32_t _addStatus = 0;
    SkillRangeCircle* _circle = nullptr;
};

}  // namespace Orvex::Data
