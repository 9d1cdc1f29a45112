// The tower week's clock: the week turns on Monday at 05:00 of the server clock, and the tower menu
// counts down to that moment every second.
#pragma once

#include <string>

#include "platform/base/DateTime.h"

namespace Orvex::Tower {

struct TowerWeekClock {
    static constexpr int ResetHour = 5;

    // The reset moment `number` weeks on for `weekday` (Sunday 0 .. Saturday 6), seen at `now`: on
    // that weekday itself today's 05:00 until it has passed, then 7 x number days on; on another day
    // weekday + 7 x number days from today's weekday (8 days ahead for Monday on a Sunday).
    static platform::DateTime GetWeekUpOfDate(platform::DayOfWeek weekday, int number,
                                              const platform::DateTime& now);
    // The same on the server clock (ClientTime).
    static platform::DateTime GetWeekUpOfDate(platform::DayOfWeek weekday, int number);

    // "{days}{dayWord}{h}:{m}:{s}" up to next Monday's reset, plain numbers; days of 7 or more show 7
    // fewer (the Sunday case above).
    static std::string Countdown(const platform::DateTime& now, const std::string& dayWord);
};

}  // namespace Orvex::Tower
