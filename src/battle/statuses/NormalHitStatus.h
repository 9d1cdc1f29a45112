// The base of the timed statuses that answer each normal hit of their carrier (a handler on its
// attack driver's OnHitEnemyNormal). Parameters: [the class's value (float), duration (float)],
// unless a class reads its own. The status effect plays under the carrier at offset zero and is
// not kept as `effect`.
#pragma once

#include "battle/statuses/StatusDuration.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class PersonAttack;

class NormalHitStatus : public StatusDuration {
public:
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    virtual void OnHurtOther(Person* target, float damage) = 0;

protected:
    NormalHitStatus() = default;
    // The handler on and off the carrier's attack driver (none without one).
    void HookNormalHits();
    void UnhookNormalHits();

    float _value = 0;  // param[0]

private:
    platform::WeakRef<PersonAttack> _attack;
    platform::SubscriptionToken _hit = 0;
};

}  // namespace Orvex::Data
