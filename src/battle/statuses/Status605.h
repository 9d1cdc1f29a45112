// For its duration every fifth normal hit of the carrier (one count over all targets) tries to put
// the control of status key 10 on the hit target, for the control time cut by the target's
// control reduction. Parameters: [control time (float, seconds), duration (float)].
#pragma once

#include <cstdint>

#include "battle/statuses/NormalHitStatus.h"

namespace Orvex::Data {

class Status605 final : public NormalHitStatus {
public:
    ORVEX_STATUS_CLASS(Status605)
    // The config key of the control put on every fifth hit.
    static constexpr std::uint32_t CONTROL_KEY = 10;

    void Add() override;
    void OnHurtOther(Person* target, float damage) override;
    std::int32_t HitCount() const { return _hitOtherCount; }

private:
    std::int32_t _hitOtherCount = 0;
};

}  // namespace Orvex::Data
