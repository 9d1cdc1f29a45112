// For its duration the carrier's damage against the enemies it had when applied is raised: a
// handler on each such enemy's OnHurt answers damage × (1 + ratio) for the carrier's hits.
// Parameters: [damage raise (float, a fraction), duration (float)].
#pragma once

#include <utility>
#include <vector>

#include "battle/statuses/StatusDuration.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Status108 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status108)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    float OnEnemyHurt(float damage, Person* owner) const;

private:
    float _addAtkRation = 0;
    // The enemies taken in Add, with the handler put on each.
    std::vector<std::pair<platform::WeakRef<Person>, platform::SubscriptionToken>> enemy;
};

}  // namespace Orvex::Data
