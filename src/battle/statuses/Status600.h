// Heals the actor by [1] on each of its normal hits, a missed one too. Parameters: [duration
// (float, s), HP per hit (float)].
#pragma once

#include "battle/statuses/NormalHitStatus.h"

namespace Orvex::Data {

class Status600 final : public NormalHitStatus {
public:
    ORVEX_STATUS_CLASS(Status600)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void OnHurtOther(Person* target, float damage) override;
};

}  // namespace Orvex::Data
