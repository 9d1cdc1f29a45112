// For its duration every normal hit of the carrier heals it by a share of its attack value,
// whatever the hit's damage. Parameters: [share (float), duration (float)].
#pragma once

#include "battle/statuses/NormalHitStatus.h"

namespace Orvex::Data {

class Status604 final : public NormalHitStatus {
public:
    ORVEX_STATUS_CLASS(Status604)
    void OnHurtOther(Person* target, float damage) override;
};

}  // namespace Orvex::Data
