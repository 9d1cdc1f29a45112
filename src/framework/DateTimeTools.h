// DateTimeTools: calendar-day spans and the most recent given weekday at a given hour, in device local time.
#pragma once

#include <cstdint>

#include "platform/base/DateTime.h"

namespace VodraWebAPI {

class DateTimeTools {
public:
    // Calendar days from the local date of Unix timestamp `before` to that of `after`; negated when
    // negative and `returnAbs`.
    static std::int32_t DaySpan(std::int32_t before, std::int32_t after, bool returnAbs);
    // The same on the dates of the two values as they are.
    static std::int32_t DaySpan(const platform::DateTime& beforeDT,
                                const platform::DateTime& afterDT, bool returnAbs);
    // Unix timestamp of the most recent `dayOfWeek` at passHour:00:00 local time not later than `now`
    // (on that weekday before passHour: a week earlier). passHour outside 0..23 throws
    // platform::ArgumentOutOfRangeException.
    static std::int32_t CalcNearestWeekOfDay(const platform::DateTime& now,
                                             platform::DayOfWeek dayOfWeek, std::int32_t passHour);
};

}  // namespace VodraWebAPI
