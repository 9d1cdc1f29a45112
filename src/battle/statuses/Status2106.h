// Blinds the actor for a number of its normal attacks: its hit rate is lowered by 1, so every one
// misses, and the status ends after that many attacks (at least one, hit or miss) or its time.
// Parameters: [attacks (int), duration (float)].
#pragma once

#include <cstdint>

#include "battle/statuses/NormalHitStatus.h"

namespace Orvex::Data {

class Status2106 final : public NormalHitStatus {
public:
    ORVEX_STATUS_CLASS(Status2106)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;
    void OnHurtOther(Person* target, float damage) override;

private:
    float reduceHitRatio = 1;
    std::int32_t _missCount = 0;
    std::int32_t _currentCount = 0;
};

}  // namespace Orvex::Data
