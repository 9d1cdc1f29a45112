// Heal on hit: for its time, a hurt of the actor heals it at once by up to a fixed amount, at most
// once per half second and a given number of times (a heal of 0 at full HP counts). Used up or timed
// out, it takes its hurt handler off at once and ends a second later with its effect. The icon shows
// in the buff row with the time mask. Parameters: [heal (float), heals (int), duration (float, s)].
#pragma once

#include <cstdint>

#include "battle/statuses/StatusBase.h"
#include "battle/statuses/StatusTimer.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {

class Status200 final : public StatusBase {
public:
    ORVEX_STATUS_CLASS(Status200)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void ShowStatus() override;
    bool Destroy() override;
    virtual void RegCallBack();
    virtual void RemoveEffect();
    void AddEffect();
    float OnPersonHurt(float damage, Person* source);

    std::int32_t HealCount() const { return _currentCount; }
    const std::shared_ptr<platform::rx::ReactiveProperty<float>>& restTimePer() const {
        return _durationDor.restTimePer;
    }

private:
    // Starts the end (once): the handler off now, the effect and the status a second later.
    void delayDestroy();
    static platform::Routine DelayDestroyCor(std::weak_ptr<StatusBase> status, Status200* self);

    float duration = 0;
    float restoreHp = 0;
    std::int32_t healCount = 0;
    platform::WeakRef<platform::GameObject> effect;
    std::int32_t _currentCount = 0;
    StatusTimer _durationDor;
    platform::Coroutine _delay;
    bool _ending = false;        // the end has started: the heals are over
    float _lastRestoreTime = 0;  // game time of the last heal
    platform::SubscriptionToken _hurt = 0;
};

}  // namespace Orvex::Data
