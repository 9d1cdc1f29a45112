// The tower week's reset moment and the menu's countdown to it: the reset is Monday 05:00 of the
// server clock, whatever the device clock says.
#include <gtest/gtest.h>

#include "features/idle/tower/TowerWeekClock.h"
#include "framework/ClientTime.h"
#include "platform/base/DateTime.h"
#include "platform/base/DeviceClock.h"

namespace Orvex::Tower {
namespace {

using platform::DateTime;
using platform::DayOfWeek;

// 2026-12-28 is a Monday.
DateTime At(int day, int hour, int minute = 0) {
    return DateTime(2026, 12, day, hour, minute, 0, platform::DateTimeKind::Utc);
}

TEST(TowerWeekClockTest, CountsDownToTheNextMondayFiveOClock) {
    struct Case {
        DateTime now;
        const char* shown;
    };
    for (const Case& c : {
             Case{At(28, 4), "0天1:00:00"},      // Monday before the reset: today's
             Case{At(28, 6), "6天23:00:00"},     // Monday after it: next week's
             Case{At(28, 5), "0天0:00:00"},      // the reset itself is not yet past
             Case{At(27, 12), "0天17:00:00"},    // Sunday: 8 days ahead less a week
             Case{At(29, 3, 30), "6天1:30:00"},  // Tuesday
         }) {
        EXPECT_EQ(TowerWeekClock::Countdown(c.now, "天"), c.shown) << c.now.ToString();
    }
}

TEST(TowerWeekClockTest, TheResetOfAnotherWeekdayCountsWeeksAhead) {
    EXPECT_EQ(TowerWeekClock::GetWeekUpOfDate(DayOfWeek::Wednesday, 0, At(28, 12)), At(30, 5));
    EXPECT_EQ(TowerWeekClock::GetWeekUpOfDate(DayOfWeek::Monday, 2, At(28, 12)),
              DateTime(2027, 1, 11, 5, 0, 0, platform::DateTimeKind::Utc));
}

TEST(TowerWeekClockTest, TheServerClockDecidesWithTheDeviceClockThreeHoursOff) {
    platform::DeviceClock::SetFixedUtcTicks(At(28, 7).Ticks());  // device: already past the reset
    Flint::ClientTime::setTime(At(28, 4));
    EXPECT_EQ(TowerWeekClock::GetWeekUpOfDate(DayOfWeek::Monday, 1), At(28, 5));
    EXPECT_EQ(TowerWeekClock::Countdown(Flint::ClientTime::Now(), "天"), "0天1:00:00");
    platform::DeviceClock::Reset();
}

}  // namespace
}  // namespace Orvex::Tower
