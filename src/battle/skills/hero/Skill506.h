// Hero skill 506: a timed boost without an animation. A use puts the row's first self status on the
// hero and raises its flat attack and flat skill attack (buffs 150, 152), critical chance (113) and
// attack speed ratio (159) for V[0][2] s; the cast ends on the next frame. Rune 1030 adds damage
// reduction (120), rune 1031 passes a share of the four bonuses to the hero's supporters, rune 1032
// turns the hero's part into a critical chance bonus alone.
//
// One boost at a time: a use during a boost adds nothing and the boost ends with the first use's
// timer, or at once on Reset and SkillDestroy. Every change adds to the value as it stands and the
// end subtracts the same amounts, so other contributions to those buffs are left alone.
#pragma once

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill506 final : public SkillBase {
public:
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill506;
    }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override {}
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    bool IsBoosted() const { return _isAdd; }

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
    platform::Routine DurationEfect();
    void AddEffect();
    void RemoveEffect();
    // The hero's own bonuses (sign +1 adds, -1 takes them back).
    void ApplyToHero(float sign);
    // Each supporter's share of the four bonuses, over the supporter slots as they are now.
    void ApplyToSupports(float sign);
    void StopLoopSound();

    float _duraion = 0;
    bool _isAdd = false;
    float _reduceHurtByRune = 0;
    float _addEffectToSupportRation = 0;
    float _addCritailByRune = 0;
    float _attactAdd = 0;
    float _critialAdd = 0;
    float _attackSpeedAdd = 0;
};

}  // namespace Orvex::Data
