// A timed lowering of the defence against attacks (buff 137, by the amount's magnitude).
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status2204 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status2204)
    Status2204()
        : TimedAttributeStatus({Buff(137)}, EffectParent::Actor, Sign::LowerByMagnitude, false) {}
};

}  // namespace Orvex::Data
