// A timed weakening of the attack and skill attack ratios (buffs 101 and 112 lowered by the
// amount's magnitude).
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status2104 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status2104)
    Status2104()
        : TimedAttributeStatus({Buff(101), Buff(112)}, EffectParent::Actor, Sign::LowerByMagnitude,
                               false) {}
};

}  // namespace Orvex::Data
