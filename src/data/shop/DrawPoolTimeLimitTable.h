// The time windows of the draw pools, by pool id: a pool with a row is open inside its window, one
// without a row when its id is below 4.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/DrawPoolTimeLimit.pb.h"
#include "data/activities/ActivityTimeHelper.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class DrawPoolTimeLimitTable final
    : public ConfigSingleton<DrawPoolTimeLimitTable, DrawPoolTimeLimit> {
public:
    ORVEX_CONFIG_TABLE(DrawPoolTimeLimitTable)

    // Per row its window from PoolStartTime and PoolEndTime; never fails.
    void Prepare() override;

    // The row of a pool, or null.
    const OnePoolTimeLimit* GetPoolLimitConfig(std::uint32_t poolId) const {
        const auto* entry = Contents().Find(poolId);
        return entry ? &entry->value() : nullptr;
    }
    const ActivityTimeHelper& PoolTime(const OnePoolTimeLimit& row) const;
    bool IsTimeMatch(std::uint32_t poolId, platform::DateTime now,
                     platform::DateTime serverOpenTime) const;

private:
    std::unordered_map<const OnePoolTimeLimit*, ActivityTimeHelper> _windows;
};

}  // namespace Orvex::Config
