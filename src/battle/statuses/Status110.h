// A timed scale of the skill attack part C by 1 + amount; several on one actor multiply.
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status110 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status110)
    Status110() : TimedAttributeStatus({SkillAttackPartC()}) {}
};

}  // namespace Orvex::Data
