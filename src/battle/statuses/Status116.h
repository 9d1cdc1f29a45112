// A timed raise of the skill attack ratio (buff 112).
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status116 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status116)
    Status116() : TimedAttributeStatus({Buff(112)}) {}
};

}  // namespace Orvex::Data
