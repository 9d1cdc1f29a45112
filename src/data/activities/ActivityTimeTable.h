// The double-reward window of each play mode: while a mode's window is open its menus show the
// double-reward marker and the duel and tower menus double their reward counts.
#pragma once

#include <cstdint>

#include "Configs/ActivityTime.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/DateTime.h"

namespace Orvex::Config {

class ActivityTimeTable final : public ConfigSingleton<ActivityTimeTable, ActivityTime> {
public:
    ORVEX_CONFIG_TABLE(ActivityTimeTable)

    enum class ActivityTimeType : std::uint32_t { SearchMap = 1, Duel = 2, Tower = 3, Trial = 4 };

    // The mode's window, its texts read anew: two date-times give [start, end); two durations give
    // [open + start, open + start + end); anything else, or no row, is closed.
    bool IsActivityEnabled(platform::DateTime serverStartTime, platform::DateTime currentTime,
                           ActivityTimeType key) const;
};

}  // namespace Orvex::Config
