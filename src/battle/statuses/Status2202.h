// A timed lowering of both defence values (buffs 137 and 138 lowered by the amount as given, so a
// negative amount raises them), with its floating sprite.
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status2202 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status2202)
    Status2202()
        : TimedAttributeStatus({Buff(137), Buff(138)}, EffectParent::Actor, Sign::Lower, true) {}
};

}  // namespace Orvex::Data
