/*
 * Runs a stage that is on offer for a limited time. StartCountDown starts the window, and either
 * Used closes it and plays the stage or CountDownExit runs it out and reports the time-out;
 * `_exitCor` and BoradCD are the state the two share.
 */
#include "battle/skills/SkillBaseOnce.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillLevel.h"
#include "platform/engine/Animator.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

// Replaces the base set-up without calling it: the cool-down record is not filled, `_skillData`
// stays null, and SR is passed on as it stands instead of being read from V.
void SkillBaseOnce::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                         std::shared_ptr<PersonSkillData> skillData) {
    _person = owner;
    _cfgData = std::move(cfgData);
    _levelIndex = SkillLevel::Index(*_cfgData, skillData->level, false);
    StaticValue = S(0, 0);
    _skillAttr.Init(_cfgData->cooldown(), SR, owner->PersonAttr(), StaticValue);
}

void SkillBaseOnce::Used() {
    if (const std::int32_t state = AnimationStateName(); state != 0 && _person->PlayerAnim) {
        _person->PlayerAnim->SetInteger("SkillID", state);
        _person->PlayerAnim->Play("skill" + std::to_string(state));
    }
    // Without this stop the window could still time out after the stage was used.
    if (_exitCor.IsRunning())
        StopCoroutine(_exitCor);
    _exitCor = {};
    _skillCd->BoradCD.SetValue(0);
    _corExit = StartCoroutine(DelayExit(EXIT_FALLBACK_SECONDS));
    if (OnSubSkillTimeCountDown)
        OnSubSkillTimeCountDown(0);
}

void SkillBaseOnce::StartCountDown() {
    _exitCor = StartCoroutine(CountDownExit());
}

platform::Routine SkillBaseOnce::CountDownExit() {
    auto& window = _skillCd->BoradCD;
    window.SetValue(1);
    float t = platform::Time::time();
    while (window.Value() > 0) {
        const float now = platform::Time::time();
        // BoradCD is a fraction of the window: with SkillDuration 3, a frame of 0.03 s takes off
        // 0.01. The last step may end slightly below 0.
        window.SetValue(window.Value() - (now - t) / SkillDuration());
        t = now;
        if (OnSubSkillTimeCountDown)
            OnSubSkillTimeCountDown(window.Value());
        if (window.Value() > 0)
            co_await platform::NextFrame{};
    }
    // Cleared before the callback, so a handler that leads to Used does not stop the routine it is
    // running in.
    _exitCor = {};
    if (OnSubSkillTimeOut)
        OnSubSkillTimeOut();
}

}  // namespace Orvex::Data
