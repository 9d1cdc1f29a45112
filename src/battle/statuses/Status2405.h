// Damage over time that also lowers the skill defence ratio (buff 138) by [4] while it lasts; the
// effect shows at half the actor's height.
#pragma once

#include "battle/statuses/DamageOverTimeStatus.h"

namespace Orvex::Data {

class Status2405 final : public DamageOverTimeStatus {
public:
    ORVEX_STATUS_CLASS(Status2405)
    void Add() override;
    void Remove() override;

private:
    void ReadOwn(const StatusParams& p) override;
    platform::Vector3 EffectOffset() const override { return HalfHeightOffset(); }

    float _reduceRation = 0;
};

}  // namespace Orvex::Data
