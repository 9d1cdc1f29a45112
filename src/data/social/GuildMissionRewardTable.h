// The guild mission's extra reward tiers, keyed by the total progress in percent that unlocks each.
#pragma once

#include <cstdint>

#include "Configs/GuildMissionReward.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class GuildMissionRewardTable final
    : public ConfigSingleton<GuildMissionRewardTable, GuildMissionReward> {
public:
    ORVEX_CONFIG_TABLE(GuildMissionRewardTable)

    // The last tier in table order whose key (as a float) point reaches, or null.
    const OnePeriodMissionReward* GetPeriod(float point) const;
    // The end of the progress bar: the highest key, 0 for an empty table.
    std::uint32_t HighestNeeded() const;
    // A tier's needed points: its key. 0 for a tier this table does not hold.
    std::uint32_t NeededPoint(const OnePeriodMissionReward& row) const;
};

}  // namespace Orvex::Config
