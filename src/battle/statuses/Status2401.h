// Damage over time in its plain form: the first tick at once, then one every second while the
// status lasts; the effect shows above the head with the floating sprite.
#pragma once

#include "battle/statuses/DamageOverTimeStatus.h"

namespace Orvex::Data {

class Status2401 final : public DamageOverTimeStatus {
public:
    ORVEX_STATUS_CLASS(Status2401)
};

}  // namespace Orvex::Data
