// A timed lowering of the defence against skills (buff 138, by the amount's magnitude).
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status2205 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status2205)
    Status2205()
        : TimedAttributeStatus({Buff(138)}, EffectParent::Actor, Sign::LowerByMagnitude, false) {}
};

}  // namespace Orvex::Data
