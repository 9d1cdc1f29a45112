// The diamond-spending activity (row 1): its calendar window and reward tiers, read as they are.
#pragma once

#include <cstdint>

#include "Configs/ActivityConsume.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/DateTime.h"

namespace Orvex::Config {

class ActivityConsumeTable final : public ConfigSingleton<ActivityConsumeTable, ActivityConsume> {
public:
    ORVEX_CONFIG_TABLE(ActivityConsumeTable)

    // Row 1; the map's key-not-found error without it.
    const ActivityConsumeConfig& Config() const { return Contents().At(1u); }
    // StartTime <= now < EndTime, both read as date-times; a text that does not read keeps the row
    // closed.
    static bool IsOpen(const ActivityConsumeConfig& row, platform::DateTime now);
    // The tier can be claimed at that spending total.
    static bool CanClaim(const ActivityConsumeConfig::RewardInfo& tier, std::int64_t consumed) {
        return consumed >= tier.consume();
    }
};

}  // namespace Orvex::Config
