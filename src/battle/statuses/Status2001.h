// A control that plays the row's animation on the actor, interrupts its cast and stops it; at the
// end it attacks again unless it died.
#pragma once

#include "battle/statuses/ControlStatus.h"

namespace Orvex::Data {

class Status2001 final : public ControlStatus {
public:
    ORVEX_STATUS_CLASS(Status2001)
    void Add() override;
    void Remove() override;
};

}  // namespace Orvex::Data
