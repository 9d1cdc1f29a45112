// Hero skill 507: a shield without an animation. For V[0][1] s after a use normal hits on the hero
// miss (its normal-miss bit 1) until V[0][0] of them, truncated, have been blocked, and its flat
// attack (buff 150) is raised by S[0][0]; the cast ends on the next frame. Rune 1035 sets the number
// of blocked hits, rune 1036 adds skill-damage reduction (buff 122) while the shield stands, and
// rune 1037 is told true when a shield goes up and false when it ends.
//
// The end is a delayed call of FinishShield, not a routine: Reset only takes the look away and the
// shield still ends at its time; SkillDestroy ends it at once. A use while the shield stands
// restarts the count, the blocking, the look and the end, and adds the bonuses only once.
#pragma once

#include <cstdint>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill507 final : public SkillBase {
public:
    static constexpr std::int32_t MISS_BIT = 1;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_507_2"; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill507;
    }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override {}
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override;
    void SkillDestroy() override;
    const platform::OperationTable* Operations() const override;

    void FinishShield();
    bool IsShieldUp() const { return isEffectAdded; }
    std::int32_t MaxCount() const { return _maxCount; }

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
    float OnHurtMiss(float damage, Person* attacker);
    void AddEffect();

    float _duraion = 0;
    std::int32_t _maxCount = 0;
    std::int32_t _missCount = 0;
    float _reduceSkillHit = 0;
    float _addAtt = 0;
    RuneCallBack OnEffectAdded;
    bool _addSkillReduce = false;
    bool isEffectAdded = false;
    HeldHook _missHook;
};

}  // namespace Orvex::Data
