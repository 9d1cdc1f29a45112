// Damage over time that spreads: each tick also hits every living ally of the actor (the source's
// enemies) within [4] plus both actors' physics radii, never the actor twice. The ticks end once the
// source or the actor is gone or the actor is dead. A debuff.
#pragma once

#include "battle/statuses/DamageOverTimeStatus.h"

namespace Orvex::Data {

class Status2407 final : public DamageOverTimeStatus {
public:
    ORVEX_STATUS_CLASS(Status2407)
    bool isBuff() const override { return false; }

private:
    void ReadOwn(const StatusParams& p) override;
    platform::Vector3 EffectOffset() const override { return HalfHeightOffset(); }
    bool KeepTicking() override;
    void Tick() override;

    float _rangeRadius = 0;
};

}  // namespace Orvex::Data
