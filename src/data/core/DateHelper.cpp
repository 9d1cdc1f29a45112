/*
 * Computes day, week and refresh-hour boundaries from a date, or from a clock that can be shifted
 * per id. The id overloads fetch a time through OnId and pass it to the date overloads, where the
 * calendar work is done. The offset map behind TestTime is the only shared state; it is read again
 * on each call, without a lock.
 */
#include "data/core/DateHelper.h"

#include <algorithm>

#include "platform/base/ArgumentException.h"

namespace Orvex::Data {
namespace {

using platform::DateTime;
using platform::TimeSpan;

// Sunday is 0 and Saturday 6, so the week arithmetic below must treat Sunday apart to make it the
// last day of a Monday week.
int Weekday(DateTime date) {
    return static_cast<int>(date.DayOfWeek());
}

// Id 0 means the plain device clock here, even if an offset is stored under 0; Now(0) would apply
// that offset.
DateTime OnId(std::uint32_t id) {
    return id != 0 ? DateHelper::Now(id) : DateTime::Now();
}

// Checks the whole list before a choice is made, so one bad hour throws even when another would
// have matched. Barring 24 and -1 also keeps them free as the "none found" marks of the two
// searches.
void CheckHours(const DateHelper::Hours& hours) {
    for (std::int32_t h : hours) {
        if (h < 0 || h > 23)
            throw platform::ArgumentException("传入时间错误");
    }
}

}  // namespace

std::map<std::uint32_t, TimeSpan>& DateHelper::TestTime() {
    static std::map<std::uint32_t, TimeSpan> offsets;
    return offsets;
}

DateTime DateHelper::Now(std::uint32_t id) {
    return DateTime::Now() + GetTimeOffset(id);
}

// The offset can move the date: with two hours added, 23:00 today answers tomorrow.
DateTime DateHelper::Today(std::uint32_t id) {
    return TestTime().count(id) != 0 ? Now(id).Date() : DateTime::Today();
}

DateTime DateHelper::UtcNow(std::uint32_t id) {
    return DateTime::UtcNow() + GetTimeOffset(id);
}

TimeSpan DateHelper::GetTimeOffset(std::uint32_t id) {
    // Uses find because operator[] would insert a zero entry on a mere read, and Today tests for
    // the presence of an entry.
    auto it = TestTime().find(id);
    return it != TestTime().end() ? it->second : TimeSpan::Zero();
}

DateTime DateHelper::GetMonday(DateTime date) {
    const int d = Weekday(date);
    // Wednesday (3) goes back 2 days, Sunday (0) goes back 6 to the Monday that opened its week.
    return date.AddDays(d == 0 ? -6 : -(d - 1)).Date();
}

DateTime DateHelper::GetSunday(DateTime date) {
    const int d = Weekday(date);
    return date.AddDays(d == 0 ? 0 : 7 - d).Date();
}

DateTime DateHelper::GetNextMonday(DateTime date) {
    return GetSunday(date).AddDays(1);
}

DateTime DateHelper::Get5AM(DateTime date) {
    return date.Date().AddHours(5);
}

DateTime DateHelper::GetTomorrow(DateTime date) {
    return date.Date().AddDays(1);
}

DateTime DateHelper::GetTargetTime(DateTime date, int hour, int minute) {
    if (hour < 0 || hour > 23)
        return date;
    // The hours are added to date as given, not to its midnight: 10:30 with hour 5 becomes 15:30.
    // Pass a date at 00:00 to get a clock time.
    DateTime r = date.AddHours(hour);
    if (minute >= 0 && minute <= 59)
        r = r.AddMinutes(minute);
    return r;
}

DateTime DateHelper::GetNextTargetTime(DateTime time, const Hours& hours) {
    // This return comes before the hour check, so a zero time passes even with a bad list.
    if (hours.empty() || time == DateTime::MinValue())
        return time;
    CheckHours(hours);
    int best = 24;
    for (std::int32_t h : hours) {
        // Strictly later hours only: with 5, 12 and 18, 12:30 answers 18:00, and 18:10 finds none
        // and takes 05:00 of the next day.
        if (time.Hour() < h)
            best = std::min(best, static_cast<int>(h));
    }
    if (best == 24)
        return time.Date().AddDays(1).AddHours(*std::min_element(hours.begin(), hours.end()));
    return time.Date().AddHours(best);
}

DateTime DateHelper::GetLastTargetTime(DateTime time, const Hours& hours) {
    // Without the zero-time return, the step back by one day below would leave the range of
    // DateTime.
    if (hours.empty() || time == DateTime::MinValue())
        return time;
    CheckHours(hours);
    int best = -1;
    for (std::int32_t h : hours) {
        // The current hour counts: with 5, 12 and 18, 12:30 answers 12:00, and 03:00 finds none
        // and takes 18:00 of the day before.
        if (time.Hour() >= h)
            best = std::max(best, static_cast<int>(h));
    }
    if (best == -1)
        return time.Date().AddDays(-1).AddHours(*std::max_element(hours.begin(), hours.end()));
    return time.Date().AddHours(best);
}

DateTime DateHelper::GetMonday(std::uint32_t id) {
    return GetMonday(OnId(id));
}
DateTime DateHelper::GetSunday(std::uint32_t id) {
    return GetSunday(OnId(id));
}
DateTime DateHelper::GetNextMonday(std::uint32_t id) {
    return GetNextMonday(OnId(id));
}
DateTime DateHelper::Get5AM(std::uint32_t id) {
    return Get5AM(OnId(id));
}
DateTime DateHelper::GetTomorrow(std::uint32_t id) {
    return GetTomorrow(OnId(id));
}
DateTime DateHelper::GetLastTargetTime(const Hours& hours) {
    return GetLastTargetTime(DateTime::Now(), hours);
}
DateTime DateHelper::GetNextTargetTime(const Hours& hours) {
    return GetNextTargetTime(DateTime::Now(), hours);
}

}  // namespace Orvex::Data
