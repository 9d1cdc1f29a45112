// A timed raise of the skill cool-down reduction (buff 133), its effect under the model's root bone.
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status101 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status101)
    Status101() : TimedAttributeStatus({Buff(133)}, EffectParent::ViewRootBone) {}
};

}  // namespace Orvex::Data
