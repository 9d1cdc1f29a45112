// Hero skill 502: a blast in a circle around the hero, on timed messages (damage at 0.5 s, exit at
// 0.6 s). Its runes let the ratio fall off from the hero to the rim (1010), add charges (1011) or
// stun the enemies that can be controlled (1012).
#pragma once

#include <cstdint>

#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill502 final : public SkillBase {
public:
    static constexpr std::int32_t CONTROLL_LEVEL = 5;  // control level of the stun

    std::int32_t AnimationStateName() const override { return 502; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill502;
    }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillBegineS() override;
    void EnableDamageS() override;
    void SkillDestroy() override;
    void Reset() override;

    RuneCallBack PlayEffectCallBack;  // rune 1010's look
    float _maxSR = 0;                 // ratio at the hero's position
    float _minSR = 0;                 // ratio at the rim
    float _stunTime = 0;              // seconds of stun; 0: none
    std::uint32_t _stunEffect = 0;    // status id of the stun

private:
    void OnChangeSkillSR(const MessageParamSkillInterface& message);

    SendSkillMsgManual _sendMsg;
    SkillRangeCircle* _circle = nullptr;
};

}  // namespace Orvex::Data
