// A timed raise of the ratio of both attack parts C (buff 157).
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status113 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status113)
    Status113() : TimedAttributeStatus({Buff(157)}) {}
};

}  // namespace Orvex::Data
