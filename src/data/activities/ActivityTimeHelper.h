// A read-only time window of an activity or one of its parts, from a start and an end text: absolute
// dates when the start text reads as a date-time, else spans counted from the server's open time.
// The window is [start, end): it includes its start and excludes its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

    // Reads both texts leniently; the start text alone decides which pair the window uses, and a
    // text in neither form leaves its members at their defaults.
    static ActivityTimeHelper Read(std::string_view startTime, std::string_view endTime);

    platform::DateTime GetStartTime(platform::DateTime serverOpenTime) const {
        return IsRealTime ? StartDate : serverOpenTime + StartTimeSpan;
    }
    platform::DateTime GetEndTime(platform::DateTime serverOpenTime) const {
        return IsRealTime ? EndDate : serverOpenTime + EndTimeSpan;
    }
    bool IsTimeMatch(platform::DateTime now, platform::DateTime serverOpenTime) const {
        return now >= GetStartTime(serverOpenTime) && now < GetEndTime(serverOpenTime);
    }
    // Whole seconds since 1970-01-01 UTC (unspecified and local values are device-local), truncated
    // toward zero and saturated to int32.
    static std::int32_t ToUnixTimeStamp(platform::DateTime dt) { return dt.ToUnixTimeStamp(); }

    // The raid window of a festival (RaidTime of its raid config in the activity table); nothing
    // while the table is not loaded or has no such window.
    static std::optional<ActivityTimeHelper> FindRaidWindow(ActivityType festival, RaidType raid);
};

}  // namespace Orvex::Config
