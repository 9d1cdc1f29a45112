// What the world-boss and single-boss replies write into the player's state: chances and purchases,
// item totals and the single boss's entry. The player store implements it.
#pragma once

#include <cstdint>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class IBossRaidStateSink : public IItemCountSink {
public:
    virtual ~IBossRaidStateSink() = default;

    virtual void SetWorldBossChance(std::int32_t value) = 0;
    virtual void SetWorldBossBuyDaily(std::int32_t value) = 0;
    virtual void SetSingleBossChance(std::int32_t value) = 0;
    virtual void SetSingleBossBuyDaily(std::int32_t value) = 0;
    // The single boss of a festival: remaining health in percent and defeats.
    virtual void SetSingleBossHp(std::uint32_t activityId, float hpPercent) = 0;
    virtual void SetSingleBossDefeatedTimes(std::uint32_t activityId, std::int32_t value) = 0;
};

}  // namespace Orvex::Data
