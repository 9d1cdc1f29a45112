// A read-only time window of an activity or one of its raids: absolute dates, or spans counted from
// the server's open time.
#pragma once

#include <functional>
#include <optional>

#include "data/activities/ActivityType.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Config {

struct ActivityTimeHelper {
    bool IsRealTime = false;
    platform::DateTime StartDate;
    platform::DateTime EndDate;
    platform::TimeSpan StartTimeSpan;
    platform::TimeSpan EndTimeSpan;

    // [start, end) of the window for a server opened at serverOpenTime.
    platform::DateTime Start(platform::DateTime serverOpenTime) const {
        return IsRealTime ? StartDate : serverOpenTime + StartTimeSpan;
    }
    platform::DateTime End(platform::DateTime serverOpenTime) const {
        return IsRealTime ? EndDate : serverOpenTime + EndTimeSpan;
    }

    // The raid window of a festival (RaidTime of its raid config in the activity table), which the
    // activities area installs; nothing while it is not installed or the table has no such window.
    static inline std::function<std::optional<ActivityTimeHelper>(ActivityType festival,
                                                                  RaidType raid)>
        RaidWindow;
    static std::optional<ActivityTimeHelper> FindRaidWindow(ActivityType festival, RaidType raid) {
        return RaidWindow ? RaidWindow(festival, raid) : std::nullopt;
    }
};

}  // namespace Orvex::Config
