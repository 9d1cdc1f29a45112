// The draw activities: calendar periods (both ends included) in which the draw menu follows the
// draws towards the activity's target.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "Configs/DrawActivity.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/DateTime.h"

namespace Orvex::Config {

class DrawActivityTable final : public ConfigSingleton<DrawActivityTable, DrawActivity> {
public:
    ORVEX_CONFIG_TABLE(DrawActivityTable)

    // Per row its start and end read as calendar times; an unreadable text fails the load
    // (FormatException).
    void Prepare() override;

    platform::DateTime StartDate(const DrawActivityConfig& row) const;
    platform::DateTime EndDate(const DrawActivityConfig& row) const;
    // The first row in stored order with StartDate <= now <= EndDate, or null.
    const DrawActivityConfig* GetDrawActivity(platform::DateTime now) const;

private:
    std::unordered_map<const DrawActivityConfig*, std::pair<platform::DateTime, platform::DateTime>>
        _dates;
};

}  // namespace Orvex::Config
