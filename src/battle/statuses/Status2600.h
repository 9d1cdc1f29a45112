// Knock-back: the actor is controlled and its mover pushes it along [0] for [1] seconds; the cast in
// progress is interrupted. At the end the control clears (a plain flag: an overlapping control's
// actor is freed too) and the mover stops. Parameters: [velocity (platform::Vector3), duration
// (float, s)].
#pragma once

#include "battle/statuses/ControlStatus.h"
#include "platform/base/Vector3.h"

namespace Orvex::Data {

class Status2600 final : public ControlStatus {
public:
    ORVEX_STATUS_CLASS(Status2600)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    bool isBuff() const override { return true; }

private:
    platform::Vector3 _hitBackSpeed;
};

}  // namespace Orvex::Data
