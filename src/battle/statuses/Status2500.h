// Lowers the skill ratio (buff 134) by the magnitude of [0] for [1] seconds.
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status2500 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status2500)
    Status2500() : TimedAttributeStatus({Buff(134)}, EffectParent::Actor, Sign::LowerByMagnitude) {}
};

}  // namespace Orvex::Data
