// Hero skill 503: an aura around the hero that strikes every enemy inside every 0.5 s for 3.1 s
// while the hero walks and attacks on; the kills of one use are reported once at its exit, which
// is handled once per use. Its runes widen the aura with their own look (1015), fire four shots at
// the exit (1016) or pull the enemies in while it lasts (1017).
#pragma once

#include <cstdint>

#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill503 final : public SkillBase {
public:
    static constexpr float duration = 3.1f;           // seconds of the aura
    static constexpr float takeDamageInteval = 0.5f;  // seconds between two hits

    std::int32_t AnimationStateName() const override { return 503; }
    void Used() override;
    void PlaySound() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillBegineS() override;
    void EnableDamageS() override;
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    RuneCallBack PlayEffectCallBack;   // rune 1015's look
    RuneCallBack OnSkillBegineOrExit;  // rune 1017's pull: true at the begin, false at the exit
    bool isFinish = true;              // the current use's exit was handled
    std::int32_t _dieCount = 0;        // enemies the current use killed

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
    void StopLoopSound();

    SendSkillMsgManual sendMsg;
    SkillRangeCircle* _circle = nullptr;
};

}  // namespace Orvex::Data
