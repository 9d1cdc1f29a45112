// A timed raise of the attack ratio and the skill attack ratio (buffs 101 and 112) by one amount.
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status118 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status118)
    Status118() : TimedAttributeStatus({Buff(101), Buff(112)}) {}
};

}  // namespace Orvex::Data
