// The actor's next skill is a certain critical hit: the first skill whose critical decision is drawn
// while the status waits becomes its skill, and every decision of that skill is critical until the
// status ends, on the first skill-effect-finish of the actor after that choice or when its own time
// runs out. The icon (buff row, time mask) and the effect go at the choice.
// Parameters: [duration (float, seconds, above 0)].
#pragma once

#include <cstdint>

#include "battle/statuses/StatusBase.h"
#include "battle/statuses/StatusTimer.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace Orvex::Data {

class PersonSkill;
struct MessageParamSkillEffectFinish;

class Status111 final : public StatusBase {
public:
    ORVEX_STATUS_CLASS(Status111)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void ShowStatus() override;
    bool Destroy() override;
    void AddEffect();
    bool OnCalcCritcal(Person* target, bool oldValue, std::uint32_t skillID);
    void OnSkillEffectFinish(const MessageParamSkillEffectFinish& e);
    void HideEffect();

    std::uint32_t EffectSkillId() const { return effectSkillId; }
    const std::shared_ptr<platform::rx::ReactiveProperty<float>>& restTimePer() const {
        return _durationDor.restTimePer;
    }

private:
    void RegCallback();
    void UnRegCallBack();
    void EndEffectOnce();

    float duration = 0;
    StatusTimer _durationDor;
    platform::WeakRef<PersonSkill> _skills;  // whose OnCalcCritcal holds the handler
    platform::SubscriptionToken _critical = 0;
    platform::rx::Disposable _sub;
    bool _isCritcalCalced = false;
    bool _effectEnded = false;
    std::uint32_t effectSkillId = 0;
};

}  // namespace Orvex::Data
