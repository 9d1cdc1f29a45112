/*
 * Finds the 05:00 reset of a weekday and prints the time left until Monday's. The countdown passes
 * its own `now` down, so both ends of the subtraction use one clock reading.
 */
#include "features/idle/tower/TowerWeekClock.h"

#include "framework/ClientTime.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Tower {

platform::DateTime TowerWeekClock::GetWeekUpOfDate(platform::DayOfWeek weekday, int number,
                                                   const platform::DateTime& now) {
    const platform::DateTime today = now.Date();
    const int todayDay = static_cast<int>(today.DayOfWeek());
    const int wanted = static_cast<int>(weekday);
    platform::DateTime base = today;
    if (wanted == todayDay) {
        // Strictly later: at exactly 05:00 the result is still today's reset, so the countdown
        // reads zero. Up to then `number` plays no part.
        if (now > today.AddHours(ResetHour))
            base = today.AddDays(7.0 * number);
    } else {
        // From Wednesday (3) to Monday (1) with number 1: 1 + 7 - 3 = 5 days on.
        base = today.AddDays(wanted + 7 * number - todayDay);
    }
    return base.AddHours(ResetHour);
}

platform::DateTime TowerWeekClock::GetWeekUpOfDate(platform::DayOfWeek weekday, int number) {
    return GetWeekUpOfDate(weekday, number, Flint::ClientTime::Now());
}

std::string TowerWeekClock::Countdown(const platform::DateTime& now, const std::string& dayWord) {
    const platform::TimeSpan span = GetWeekUpOfDate(platform::DayOfWeek::Monday, 1, now) - now;
    int days = span.Days();
    // Sunday at 04:00 is 8 days 1 hour away and shows 1 day.
    if (days >= 7)
        days -= 7;
    // The minutes and seconds keep two digits, as a clock reads.
    const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(days) + dayWord + std::to_string(span.Hours()) + ":" +
           two(span.Minutes()) + ":" + two(span.Seconds());
}

}  // namespace Orvex::Tower
