// The shield: absorbs the damage its actor takes up to [0], with its own countdown of [1] seconds
// shown on its icon. Blocked damage is announced as a hit of type KeepOff. When the shield breaks or
// runs out it lets go of the damage at once, heals [2] of the actor's maximum HP, plays "break" on
// its look and is destroyed 2 s later; a shield without a look heals and ends at once. A shield
// ended from outside stops absorbing at once. [3] names a look to play in place of the row's
// effect (empty: the row's). Parameters: [amount (float), duration (float, s), healed share of
// maximum HP (float), look (text, a resource path or empty)].
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "battle/statuses/StatusBase.h"
#include "battle/statuses/StatusRoutine.h"
#include "platform/base/Hook.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {

class StatusParams;

class Status400 : public StatusBase {
public:
    ORVEX_STATUS_CLASS(Status400)
    static constexpr float BREAK_TIME = 2;  // seconds the broken look stays

    Status400();
    ~Status400() override;

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    // The icon in the buff row with the shield's own time mask.
    void ShowStatus() override;
    // Ended from outside: the countdown and the breaking stop and the handler is detached at once.
    bool Destroy() override;
    // The damage handler on and off its hook.
    virtual void RegCallBack();
    void RemoveEffect();

    float DefendHp = 0;  // amount left to absorb
    float duration = 0;
    const std::shared_ptr<platform::rx::ReactiveProperty<float>> restTimePer;
    platform::GameObject* effect() const { return _effect.Get(); }
    bool IsBreaking() const { return _breaking; }

protected:
    // Reads the amount (the hit-count shield reads its own) and the shared [1] to [3].
    virtual void ReadAmount(const StatusParams& p);
    float OnPersonHurt(float damage, Person* attacker);
    // Announces blocked (or passed) damage as a KeepOff hit from `attacker`.
    void ReportKeepOff(Person* attacker, float damage) const;
    // Starts the breaking step (once).
    void StartBreak();
    // Attaches `handler` to `hook` of the actor (the one RemoveEffect detaches from).
    void Attach(platform::Hook<float(float, Person*)>& hook,
                std::function<float(float, Person*)> handler);

private:
    static platform::Routine durationEffect(std::weak_ptr<StatusBase> status, Status400* self);
    static platform::Routine delayDestroy(std::weak_ptr<StatusBase> status, Status400* self);
    float CalcOwnerMaxHp() const;
    void RestoreOwner();
    // Ends the row's effect and the look played in its place.
    void EndLook();

    platform::Hook<float(float, Person*)>* _hook = nullptr;
    platform::SubscriptionToken _hurt = 0;
    float _restoreSR = 0;
    std::string overrideEffect;
    platform::WeakRef<platform::GameObject> _effect;
    bool _breaking = false;
    StatusRoutine _durationDor;
    StatusRoutine _delayDor;
};

}  // namespace Orvex::Data
