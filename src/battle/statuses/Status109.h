// A timed scale of the attack part C by 1 + amount; several on one actor multiply.
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status109 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status109)
    Status109() : TimedAttributeStatus({AttackPartC()}) {}
};

}  // namespace Orvex::Data
