// A control that only sets the control flag: movement and the attack driver stay on, but the actor
// neither attacks nor casts while it lasts. Its effect shows above the head.
#pragma once

#include "battle/statuses/ControlStatus.h"

namespace Orvex::Data {

class Status1900 final : public ControlStatus {
public:
    ORVEX_STATUS_CLASS(Status1900)
    void Add() override;
    void Remove() override;
};

}  // namespace Orvex::Data
