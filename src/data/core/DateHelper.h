// The calendar rules shared by daily and weekly cycles: the day starts anew at 05:00, a week runs from
// Monday to Sunday, and some features refresh at fixed hours of the day. Every operation works on the
// calendar fields of the value it is given and converts no time zones.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Data {

class DateHelper {
public:
    using DateTime = platform::DateTime;
    using TimeSpan = platform::TimeSpan;
    using Hours = std::vector<std::int32_t>;

    // Per-id offset added to the device clock (TestTime); empty unless a test adds entries. Main thread.
    static std::map<std::uint32_t, TimeSpan>& TestTime();

    static DateTime Now(std::uint32_t id);  // device now, plus the id's offset when it has one
    static DateTime Today(
        std::uint32_t id);  // the date of Now(id) with an offset, else the local date
    static DateTime UtcNow(
        std::uint32_t id);  // device UTC now, plus the id's offset when it has one
    static TimeSpan GetTimeOffset(std::uint32_t id);

    static DateTime GetMonday(DateTime date);      // Monday of date's week, 00:00
    static DateTime GetSunday(DateTime date);      // Sunday of date's week, 00:00
    static DateTime GetNextMonday(DateTime date);  // GetSunday(date) plus one day
    static DateTime Get5AM(DateTime date);         // date's day at 05:00, whatever the time of day
    static DateTime GetTomorrow(DateTime date);    // the next day, 00:00
    // date + hour hours (+ minute minutes when 0-59); date unchanged when hour is outside 0-23.
    static DateTime GetTargetTime(DateTime date, int hour, int minute);
    // The latest whole hour of `hours` at or before time's hour, the earliest one after it. Whole hours
    // only. An empty list or the zero time answers time; an hour outside 0-23 throws ArgumentException
    // "传入时间错误".
    static DateTime GetLastTargetTime(DateTime time, const Hours& hours);
    static DateTime GetNextTargetTime(DateTime time, const Hours& hours);

    // The same on Now(id) when id is not 0, on device now when it is.
    static DateTime GetMonday(std::uint32_t id);
    static DateTime GetSunday(std::uint32_t id);
    static DateTime GetNextMonday(std::uint32_t id);
    static DateTime Get5AM(std::uint32_t id);
    static DateTime GetTomorrow(std::uint32_t id);
    // On device now.
    static DateTime GetLastTargetTime(const Hours& hours);
    static DateTime GetNextTargetTime(const Hours& hours);
};

}  // namespace Orvex::Data
