// A timed raise of the attack ratio (buff 101).
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status104 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status104)
    Status104() : TimedAttributeStatus({Buff(101)}) {}
};

}  // namespace Orvex::Data
