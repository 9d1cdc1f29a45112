// Damage over time while the source lives: the first tick a frame after the start, and the ticks
// end for good once the source or the actor is gone (the status itself lasts its time).
#pragma once

#include "battle/statuses/DamageOverTimeStatus.h"

namespace Orvex::Data {

class Status2406 final : public DamageOverTimeStatus {
public:
    ORVEX_STATUS_CLASS(Status2406)

private:
    platform::Vector3 EffectOffset() const override { return HalfHeightOffset(); }
    StatusRoutine::FirstTick First() const override { return StatusRoutine::FirstTick::NextFrame; }
    bool KeepTicking() override { return who() != nullptr; }
};

}  // namespace Orvex::Data
