// A timed raise of the skill attack ratio (buff 112), its effect under the model's root bone.
#pragma once

#include "battle/statuses/TimedAttributeStatus.h"

namespace Orvex::Data {

class Status100 final : public TimedAttributeStatus {
public:
    ORVEX_STATUS_CLASS(Status100)
    Status100() : TimedAttributeStatus({Buff(112)}, EffectParent::ViewRootBone) {}
};

}  // namespace Orvex::Data
