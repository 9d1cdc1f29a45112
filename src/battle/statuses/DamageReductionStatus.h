// The damage reduction statuses (300, 301): the damage reduction ratio (buff 120) rises by [0] for
// [1] seconds, lowered so that the sum stays at most 1, and falls by the same amount at the end.
// The look plays under the model's root bone. Parameters: [ratio (float), duration (float, s)].
#pragma once

#include "battle/statuses/StatusDuration.h"

namespace Orvex::Data {

class DamageReductionStatus : public StatusDuration {
public:
    void Add() override;
    void Remove() override;

    float ration = 0;  // the amount added, after the cap

protected:
    DamageReductionStatus() = default;
};

}  // namespace Orvex::Data
