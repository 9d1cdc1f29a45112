// The base of the timed statuses: a length in seconds and a countdown on the battle's routine host
// (scaled game time) that destroys the status when the time is used up, a pair of apply and undo
// steps (Add, Remove) run exactly once each, and the status's visual effect on the actor. The
// countdowns of one host are stepped by one frame-stepped routine of that host, in the order they
// started; stopping the host's routines (a battle reset) stops them all for good.
#pragma once

#include <memory>

#include "battle/statuses/StatusBase.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class StatusDuration : public StatusBase {
public:
    StatusDuration();
    ~StatusDuration() override;

    // StatusBase.Init, then AddEffect. A duration that is not above 0 is refused before anything
    // shows (StatusParamError): its countdown would end it before Add, leaving Add never undone.
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    // The icon in the buff or debuff row by isBuff, with the time mask.
    void ShowStatus() override;
    // StatusBase.Destroy; then stops the countdown and runs Remove.
    bool Destroy() override;
    virtual bool isBuff() const { return true; }
    // Plays the status effect under the actor's transform and keeps it as `effect`.
    virtual void Add();
    // Ends the status effect.
    virtual void Remove();

    // Starts the countdown (its first step at once), then Add.
    void AddEffect();
    bool IsCountingDown() const { return _cor; }
    void RemoveEffect() { Remove(); }

    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    platform::GameObject* effect() const;
    // Fraction of the time left, 1 down to 0 (the icon's time mask).
    const std::shared_ptr<platform::rx::ReactiveProperty<float>> restTimePer;

protected:
    // The Init of the classes whose parameters are [amount (float), duration (float)]: reads them
    // into `amount` and the duration, then StatusDuration.Init.
    void InitAmountAndDuration(float& amount, StatusRow cfg, Person* owner,
                               const std::vector<std::any>& param);
    void SetEffect(platform::GameObject* effect);

private:
    friend class CountdownTicker;
    // One frame of the countdown; false once it has ended the status.
    bool durationEffect(double now);

    float _duration = 0;
    platform::WeakRef<platform::GameObject> _effect;
    bool _cor = false;     // the countdown runs
    float _remaining = 0;  // seconds left
    double _lastTime = 0;  // game time of the last step
};

}  // namespace Orvex::Data
