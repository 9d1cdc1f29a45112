// The stun: the actor stops moving and attacking, its cast is interrupted, and it is controlled until
// the end, when it attacks again unless it died. Its effect shows above the head with the floating
// sprite.
#pragma once

#include "battle/statuses/ControlStatus.h"

namespace Orvex::Data {

class Status2000 final : public ControlStatus {
public:
    ORVEX_STATUS_CLASS(Status2000)
    void Add() override;
    void Remove() override;
};

}  // namespace Orvex::Data
