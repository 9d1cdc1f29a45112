// Each hurt of the bearer triggers an extra skill damage on it, credited to the given actor, at most
// once per interval of game time; the extra hit passes the hurt hook again without triggering
// another. Parameters: [extra damage (float), duration (float), credited actor (Person, an existing
// one), least interval (float, seconds)].
#pragma once

#include "battle/statuses/StatusDuration.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status2206 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2206)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    float OnHurt(float damage, Person* attacker);

private:
    float _addHit = 0;
    float _minInternal = 0;
    platform::WeakRef<Person> _owner;
    bool _isHurting = false;
    float _lastHurtTime = 0;
    platform::SubscriptionToken _hook = 0;
};

}  // namespace Orvex::Data
