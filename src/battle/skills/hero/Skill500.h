// Hero skill 500: a fan-shaped strike in front of the hero on every enemy inside the fan. Its runes
// may replace the ratio (1000), the fan and the look (1001) or only the look (1002); the fan it
// struck with goes out on the bus at every exit for the burning ground of 1002.
#pragma once

#include <string>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class SkillRangeFan;

class Skill500 final : public SkillBase {
public:
    std::int32_t AnimationStateName() const override { return 500; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill500;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillBegineS() override;
    void EnableDamageS() override;
    void SkillExitS() override;

    SkillRangeFan* range = nullptr;   // the strike's area, also the base's
    RuneCallBack PlayEffectCallBack;  // a rune's look in place of the skill's own

private:
    void OnChangeSkillRange(const MessageParamSkillInterface& message);
};

}  // namespace Orvex::Data
