// The bearer deals more damage, normal and skill, to the actors of a given list: damage ×
// (1 + share) against them, unchanged against others; no list holds nobody. Empty entries of the
// list are skipped with one error line. Parameters: [share (float), duration (float), the list
// (a list of Person, may be none or left out)].
#pragma once

#include <vector>

#include "battle/statuses/StatusDuration.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status2207 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2207)
    using Targets = std::vector<Person*>;

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    float OnChangeDamage(float damage, Person* target) const;

private:
    std::vector<platform::WeakRef<Person>> who;
    float addHurtRation = 0;
    platform::SubscriptionToken _skillHook = 0;
    platform::SubscriptionToken _normalHook = 0;
};

}  // namespace Orvex::Data
