/*
 * Pins DateHelper's target-hour, week and offset arithmetic to literal dates. The first three
 * tests pass the time in, so their results do not depend on the clock. The last one freezes
 * DeviceClock on a known Sunday and then shifts a single id through the shared TestTime map. Clock
 * and map both outlive that test, so it puts them back before it ends.
 */
#include "data/core/DateHelper.h"

#include <gtest/gtest.h>

#include "platform/base/ArgumentException.h"
#include "platform/base/DeviceClock.h"

namespace Orvex::Data {
namespace {

using platform::DateTime;

DateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return DateTime(y, mo, d, h, mi, s);
}

// Hours 0 to 23 in ascending order, built by a lambda that is called on the spot so that the
// finished list can be const.
const DateHelper::Hours kEveryHour = [] {
    DateHelper::Hours hours;
    for (int h = 0; h < 24; ++h)
        hours.push_back(h);
    return hours;
}();

TEST(DateHelperTest, TargetTimes) {
    struct Case {
        const char* what;
        DateTime time;
        DateHelper::Hours hours;
        bool next;  // GetNextTargetTime, else GetLastTargetTime
        DateTime expected;
    };
    // The next target is strictly later than the given time: 05:00 with hour 5 gives 05:00
    // tomorrow. The last target may equal it: 05:00 gives the same 05:00. When the day has no
    // fitting hour left, the search crosses midnight: 19:30 with 0,12,19 gives 00:00 on the 7th,
    // and 04:00 looking back over 5,12 gives 12:00 on the 5th.
    const Case cases[] = {
        {"5 at 04:59", At(2024, 3, 6, 4, 59, 59), {5}, true, At(2024, 3, 6, 5, 0)},
        {"5 at 05:00", At(2024, 3, 6, 5, 0), {5}, true, At(2024, 3, 7, 5, 0)},
        {"5 at 23:59", At(2024, 3, 6, 23, 59), {5}, true, At(2024, 3, 7, 5, 0)},
        {"5 at 00:00", At(2024, 3, 6, 0, 0), {5}, true, At(2024, 3, 6, 5, 0)},
        {"every hour at 10:20", At(2024, 3, 6, 10, 20), kEveryHour, true, At(2024, 3, 6, 11, 0)},
        {"every hour at 23:10", At(2024, 3, 6, 23, 10), kEveryHour, true, At(2024, 3, 7, 0, 0)},
        {"0,12,19 at 19:30", At(2024, 3, 6, 19, 30), {0, 12, 19}, true, At(2024, 3, 7, 0, 0)},
        {"0,12,19 at 11:59", At(2024, 3, 6, 11, 59), {0, 12, 19}, true, At(2024, 3, 6, 12, 0)},
        {"month end rolls over", At(2024, 2, 29, 23, 0), {5}, true, At(2024, 3, 1, 5, 0)},
        {"last 5,12 at 04:00", At(2024, 3, 6, 4, 0), {5, 12}, false, At(2024, 3, 5, 12, 0)},
        {"last 5,12 at 12:59", At(2024, 3, 6, 12, 59), {5, 12}, false, At(2024, 3, 6, 12, 0)},
        {"last 5,12 at 05:00", At(2024, 3, 6, 5, 0), {5, 12}, false, At(2024, 3, 6, 5, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.next ? DateHelper::GetNextTargetTime(c.time, c.hours)
                         : DateHelper::GetLastTargetTime(c.time, c.hours),
                  c.expected);
    }
}

TEST(DateHelperTest, TargetTimeEdges) {
    const DateTime t = At(2024, 3, 6, 10, 20);
    // With no hours there is nothing to aim at, and the time comes back unchanged, minutes
    // included.
    EXPECT_EQ(DateHelper::GetNextTargetTime(t, {}), t);
    EXPECT_EQ(DateHelper::GetLastTargetTime(t, {}), t);
    // MinValue comes back as it is, even with 25, an hour outside 0 to 23, where an exception
    // might be expected.
    EXPECT_EQ(DateHelper::GetNextTargetTime(DateTime::MinValue(), {5}), DateTime::MinValue());
    EXPECT_EQ(DateHelper::GetLastTargetTime(DateTime::MinValue(), {25}), DateTime::MinValue());
    // One bad hour spoils the list even beside a good one; 24 and -1 are the nearest values
    // outside the range on either side.
    for (bool next : {true, false}) {
        try {
            next ? DateHelper::GetNextTargetTime(t, {5, 24})
                 : DateHelper::GetLastTargetTime(t, {-1, 12});
            // Reached only when the call returned normally; without it a missing exception would
            // go unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const platform::ArgumentException& e) {
            EXPECT_STREQ(e.what(), "传入时间错误");
        }
    }

    // An hour of 24 cancels the whole addition, so the valid 10 minutes are not added either.
    EXPECT_EQ(DateHelper::GetTargetTime(t, 24, 10), t);
    EXPECT_EQ(DateHelper::GetTargetTime(t, 2, 60), At(2024, 3, 6, 12, 20));  // minute ignored
    EXPECT_EQ(DateHelper::GetTargetTime(t, 2, 5),
              At(2024, 3, 6, 12, 25));  // added to the full value
}

TEST(DateHelperTest, WeekAndDay) {
    const DateTime sunday = At(2024, 3, 10, 15, 0);
    const DateTime monday = At(2024, 3, 11, 15, 0);
    // Weeks run from Monday to Sunday, so Sunday the 10th belongs to the week that began on the
    // 4th. The time of day is dropped.
    EXPECT_EQ(DateHelper::GetMonday(sunday), At(2024, 3, 4, 0, 0));
    EXPECT_EQ(DateHelper::GetMonday(monday), At(2024, 3, 11, 0, 0));
    EXPECT_EQ(DateHelper::GetSunday(sunday), At(2024, 3, 10, 0, 0));
    EXPECT_EQ(DateHelper::GetSunday(monday), At(2024, 3, 17, 0, 0));
    EXPECT_EQ(DateHelper::GetNextMonday(sunday), At(2024, 3, 11, 0, 0));
    // From a Monday the next one is a full week on, not the same day.
    EXPECT_EQ(DateHelper::GetNextMonday(monday), At(2024, 3, 18, 0, 0));
    EXPECT_EQ(DateHelper::Get5AM(At(2024, 3, 6, 3, 0)), At(2024, 3, 6, 5, 0));
    EXPECT_EQ(DateHelper::GetTomorrow(At(2024, 12, 31, 23, 59)), At(2025, 1, 1, 0, 0));
}

TEST(DateHelperTest, DeviceClockAndTestOffsets) {
    // With a moving clock, the two Now() reads inside one comparison below could differ.
    platform::DeviceClock::SetFixedUtcTicks(
        At(2024, 3, 10, 12, 0).Ticks());  // a Sunday; TZ is UTC in tests
    EXPECT_EQ(DateHelper::Now(7), DateTime::Now());
    EXPECT_EQ(DateHelper::GetTimeOffset(7), platform::TimeSpan::Zero());
    EXPECT_EQ(DateHelper::GetMonday(0u), At(2024, 3, 4, 0, 0));

    // The extra day applies to id 7 only: it sees Monday the 11th, while id 8 stays on the 10th.
    DateHelper::TestTime()[7] = platform::TimeSpan::FromDays(1);
    EXPECT_EQ(DateHelper::Now(7), DateTime::Now().AddDays(1));
    EXPECT_EQ(DateHelper::UtcNow(7), DateTime::UtcNow().AddDays(1));
    EXPECT_EQ(DateHelper::Today(7), At(2024, 3, 11, 0, 0));
    EXPECT_EQ(DateHelper::GetMonday(7u), At(2024, 3, 11, 0, 0));
    EXPECT_EQ(DateHelper::Today(8), DateTime::Today());
    // A leftover offset or fixed clock would shift the dates of later tests in the same process.
    DateHelper::TestTime().clear();
    platform::DeviceClock::Reset();
}

}  // namespace
}  // namespace Orvex::Data
