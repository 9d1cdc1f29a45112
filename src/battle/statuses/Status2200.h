// The bearer takes more normal damage from one given attacker: damage × (1 + share) for that
// attacker's normal hits, unchanged from others and for skills. Parameters: [attacker (Person, an
// existing one), share (float), duration (float)].
#pragma once

#include "battle/statuses/StatusDuration.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status2200 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2200)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    float OnNormalHurt(float damage, Person* attacker) const;

private:
    platform::WeakRef<Person> who;
    float addHurtRation = 0;
    platform::SubscriptionToken _hook = 0;
};

}  // namespace Orvex::Data
