// A timed raise of the critical chance (buff 113).
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status119 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status119)
    Status119() : TimedAttributeStatus({Buff(113)}) {}
};

}  // namespace Orvex::Data
