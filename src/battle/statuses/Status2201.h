// The bearer takes more damage of every kind: damage × (1 + share) on its hurt hook, before the
// element factor; with its floating sprite. Parameters: [share (float), duration (float)].
#pragma once

#include "battle/statuses/StatusDuration.h"
#include "platform/base/HandlerList.h"

namespace Orvex::Data {

class Status2201 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2201)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

private:
    float addHurtRation = 0;
    platform::SubscriptionToken _hook = 0;
};

}  // namespace Orvex::Data
