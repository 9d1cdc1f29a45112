// A timed raise of the critical damage (buff 116).
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status120 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status120)
    Status120() : TimedAttributeStatus({Buff(116)}) {}
};

}  // namespace Orvex::Data
