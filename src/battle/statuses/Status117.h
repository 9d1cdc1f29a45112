// A timed raise of the attack speed ratio (buff 159).
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status117 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status117)
    Status117() : TimedAttributeStatus({Buff(159)}) {}
};

}  // namespace Orvex::Data
