/*
 * Makes one skill critical by latching the first skill id that asks for a critical decision. Init
 * starts the timer, the effect and two subscriptions: the critical handler makes the choice, and
 * the finish message ends the status once a choice exists. Timeout and finish both go through
 * Destroy, which takes the subscriptions off.
 */
#include "battle/statuses/Status111.h"

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/statuses/StatusParams.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

void Status111::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    duration = StatusParams(param).Duration(0);
    StatusBase::Init(std::move(cfg), owner, param);
    AddEffect();
}

void Status111::ShowStatus() {
    PublishIcon(true, _durationDor.restTimePer);
}

void Status111::AddEffect() {
    effectSkillId = 0;
    _durationDor.Start(shared_from_this(), duration, [this] { Destroy(); });
    PlayStatusEffect(_person->GetTransform());
    RegCallback();
}

void Status111::RegCallback() {
    if (auto* skills = _person->personSkill()) {
        _skills = skills;
        _critical =
            skills->OnCalcCritcal.Subscribe([this](Person* target, bool old, std::uint32_t id) {
                return OnCalcCritcal(target, old, id);
            });
    }
    _sub =
        platform::rx::MessageBroker::Default().Receive<MessageParamSkillEffectFinish>().Subscribe(
            [this](const MessageParamSkillEffectFinish& e) { OnSkillEffectFinish(e); });
}

bool Status111::OnCalcCritcal(Person* /*target*/, bool oldValue, std::uint32_t skillID) {
    _isCritcalCalced = true;
    HideEffect();
    // 0 stands for no choice yet, so the first id sticks: if 7 asks first, later calls give true
    // for 7 and pass oldValue through for 9.
    if (effectSkillId == 0)
        effectSkillId = skillID;
    return oldValue || skillID == effectSkillId;
}

void Status111::HideEffect() {
    HideIcon();
    EndEffectOnce();
}

void Status111::EndEffectOnce() {
    // A second request would end another status's effect of the same id.
    if (_effectEnded)
        return;
    _effectEnded = true;
    EndStatusEffect(false);
}

void Status111::OnSkillEffectFinish(const MessageParamSkillEffectFinish& e) {
    // A finish that comes before any choice is ignored, so a skill already under way does not use
    // the status up.
    if (e.owner == _person && _isCritcalCalced)
        Destroy();
}

bool Status111::Destroy() {
    if (!StatusBase::Destroy())
        return false;
    _durationDor.Stop();
    UnRegCallBack();
    // Does nothing if the choice already ended the effect; it matters when time runs out unused.
    EndEffectOnce();
    return true;
}

void Status111::UnRegCallBack() {
    if (auto* skills = _skills.Get())
        skills->OnCalcCritcal.Unsubscribe(_critical);
    _skills = {};
    _sub.Dispose();
    _sub = {};
}

}  // namespace Orvex::Data
