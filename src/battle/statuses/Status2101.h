// A timed slow of attack speed (buff 159 lowered by the amount's magnitude), with its floating
// sprite.
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status2101 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status2101)
    Status2101()
        : TimedAttributeStatus({Buff(159)}, EffectParent::Actor, Sign::LowerByMagnitude, true) {}
};

}  // namespace Orvex::Data
