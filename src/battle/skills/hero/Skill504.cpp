/*
 * Applies the shield by handing the status four values; nothing here absorbs damage or watches for
 * the break. Init subscribes to the rune messages, which store the heal share and the look. Used
 * copies both into the status at the cast, so a rune that arrives later counts from the next cast
 * on.
 */
#include "battle/skills/hero/Skill504.h"
#include "battle/skills/SkillRegistry.h"

#include <any>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

ORVEX_SKILL(504, Skill504)

void Skill504::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill504::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    if (message.Id == 1022 && HeroRuneLink::Carries(message, 1, 504)) {
        _restoreSR = message.param[0];
        _overRideEffect = "Client/Characters/skilleffect_1022";
    }
}

void Skill504::Used() {
    SkillBase::Used();
    SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
    // A row without a self status is logged and gives no shield, yet the cast still calls for the
    // camera shake and the sound, and its end is already on its way.
    if (_cfgData->statusonself_size() == 0) {
        Flint::FlintLog::LogErrorForamt("skill {0} has no shield status (StatusOnSelf)",
                                        _cfgData->skillid());
    } else {
        // The shield status's slots: amount, seconds, restored HP share, look.
        _person->TryAddEffect(_cfgData->statusonself(0),
                              {std::any(_skillAttr.SkillRestoreHp), std::any(DURATION),
                               std::any(_restoreSR), std::any(_overRideEffect)});
    }
    ShakeCamera(nullptr);
    PlaySound();
}

void Skill504::SkillExitS() {
    StopDelayExit();
}

}  // namespace Orvex::Data
