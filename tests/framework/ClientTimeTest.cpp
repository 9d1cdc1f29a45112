// The server-synchronised clock on the engine's real-time counter, and the Unix-time and weekday helpers.
#include "FrameworkFixture.h"
#include "framework/ClientTime.h"
#include "framework/CodeExtensions.h"
#include "framework/DateTimeTools.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/engine/Time.h"

namespace Flint::test {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::DayOfWeek;
using platform::TimeSpan;
using VodraWebAPI::CodeExtensions;
using VodraWebAPI::DateTimeTools;

// The tests give the client clock a server time, move the engine's clock on with Step and compare
// the results with instants worked out by hand. Clock tests call ClientTime::setTime first,
// because Now, Today, VerifyOffset and FromServer are checked against that time. The zone and the
// device clock are shared settings changed through static calls, so a test sets them before it
// builds values that depend on them. The helper tests need no server time and feed fixed dates to
// CodeExtensions and DateTimeTools.
constexpr DateTimeKind Utc = DateTimeKind::Utc;

class ClientTimeTest : public FrameworkFixture {
protected:
    static void SetZoneHours(int hours) {
        platform::DeviceTimeZone::SetFixedOffset(hours * TimeSpan::TicksPerHour);
    }
};

TEST_F(ClientTimeTest, NowAdvancesWithRealTimeFromTheLatestServerTime) {
    const DateTime t(2024, 3, 10, 8, 0, 0, Utc);
    ClientTime::setTime(t);
    EXPECT_EQ(ClientTime::Now(), t);
    Step(2.5f);
    EXPECT_EQ(ClientTime::Now(), t.AddSeconds(2.5));
    EXPECT_EQ(ClientTime::Now().Kind(), Utc);

    // Game time stopped changes nothing: the clock runs on real time.
    platform::Time::SetTimeScale(0.0f);
    // The total since setTime becomes 2.5 + 1.0 = 3.5 s, although game time stood still for the
    // last second.
    Step(1.0f);
    EXPECT_EQ(ClientTime::Now(), t.AddSeconds(3.5));
    platform::Time::SetTimeScale(1.0f);

    const DateTime t2(2024, 3, 9, 0, 0, 0, Utc);  // even an earlier time wins
    ClientTime::setTime(t2);
    Step(0.25f);
    EXPECT_EQ(ClientTime::Now(), t2.AddMilliseconds(250));
}

TEST_F(ClientTimeTest, TodayTurnsAtMidnightUtcWhateverTheDeviceZone) {
    // At UTC+9 the local date is already 11 March (08:59:59) when the clock is set, so a Today
    // taken from the device's date would fail the first check.
    SetZoneHours(9);
    ClientTime::setTime(DateTime(2024, 3, 10, 23, 59, 59, Utc));
    EXPECT_EQ(ClientTime::Today(), DateTime(2024, 3, 10, 0, 0, 0, Utc));
    Step(1.0f);
    EXPECT_EQ(ClientTime::Today(), DateTime(2024, 3, 11, 0, 0, 0, Utc));
}

TEST_F(ClientTimeTest, VerifyOffsetMovesDeviceTimesOntoTheServerClock) {
    SetZoneHours(9);
    // The device clock (14:03:27 UTC) runs 10 minutes behind the server.
    const DateTime server(2024, 3, 10, 14, 13, 27, Utc);
    ClientTime::setTime(server);
    EXPECT_EQ(ClientTime::VerifyOffset(DateTime::Now()), ClientTime::Now());
    // Device-local time is 23:03:27 here, so one hour later is 00:03:27 on 11 March. Less the 9
    // hours of the zone and plus the 10 minutes of lag, that is 15:13:27 UTC.
    const DateTime deviceLocal = DateTime::Now().AddHours(1);
    EXPECT_EQ(ClientTime::VerifyOffset(deviceLocal), server.AddHours(1));
}

TEST_F(ClientTimeTest, ServerStampsAreInstantsOnNowsClockWhateverTheDeviceClock) {
    SetZoneHours(9);
    const DateTime server(2024, 3, 10, 14, 13, 27, Utc);
    const auto seconds = static_cast<std::int64_t>((server - DateTime::UnixEpoch()).TotalSeconds());
    // A right device clock and one an hour ahead; Now set in UTC (idle replies) or in the device's
    // zone (login).
    for (const int aheadHours : {0, 1}) {
        platform::DeviceClock::SetFixedUtcTicks(server.AddHours(aheadHours).Ticks());
        // Both values name one instant, 14:13:27 UTC and 23:13:27 local, so the same stamp must
        // match Now for either kind.
        for (const DateTime given : {server, server.ToLocalTime()}) {
            ClientTime::setTime(given);
            EXPECT_EQ(ClientTime::FromServer(seconds, 0), ClientTime::Now())
                << "device " << aheadHours << " h ahead, Now of kind "
                << static_cast<int>(given.Kind());
            EXPECT_EQ(ClientTime::FromServer(seconds + 60, 0), ClientTime::Now().AddMinutes(1));
        }
    }
}

TEST_F(ClientTimeTest, UnixTimestampsReadLocalAndUnspecifiedValuesAsDeviceTime) {
    SetZoneHours(9);
    const DateTime none;
    EXPECT_EQ(CodeExtensions::ToUnixTimestamp(DateTime(1970, 1, 1, 0, 0, 10, Utc)), 10);
    // The value has no kind and is read in the device's zone: 09:00:10 at UTC+9 is 00:00:10 UTC,
    // hence 10.
    EXPECT_EQ(CodeExtensions::ToUnixTimestamp(DateTime(1970, 1, 1, 9, 0, 10)), 10);
    const DateTime back = CodeExtensions::FromUnixTimestamp(none, 10);
    EXPECT_EQ(back, DateTime(1970, 1, 1, 9, 0, 10));
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(CodeExtensions::UnixTimestampNow(none),
              CodeExtensions::ToUnixTimestamp(DateTime::UtcNow()));
}

TEST_F(ClientTimeTest, ClampTestsTheLowerBoundFirst) {
    // The bounds are reversed on purpose: 5 is below the lower bound 10, so 10 is returned before
    // the upper bound 1 is looked at. Testing the upper bound first would give 1.
    EXPECT_EQ(CodeExtensions::Clamp(5, 10, 1), 10);
    EXPECT_EQ(CodeExtensions::Clamp(5, 1, 3), 3);
    EXPECT_EQ(CodeExtensions::Clamp(2, 1, 3), 2);
}

TEST_F(ClientTimeTest, DaySpanCountsLocalCalendarDays) {
    const int before = CodeExtensions::ToUnixTimestamp(DateTime(2024, 3, 11, 0, 30, 0, Utc));
    const int after = CodeExtensions::ToUnixTimestamp(DateTime(2024, 3, 9, 23, 0, 0, Utc));
    // Only 25.5 hours lie between the two, but the dates are 11 and 9 March, so the result is -2.
    // The sign follows the argument order unless the last argument is true.
    EXPECT_EQ(DateTimeTools::DaySpan(before, after, false), -2);
    EXPECT_EQ(DateTimeTools::DaySpan(before, after, true), 2);
    SetZoneHours(9);  // local dates 11 and 10
    EXPECT_EQ(DateTimeTools::DaySpan(before, after, false), -1);
    // Two hours across midnight already count as one day.
    EXPECT_EQ(DateTimeTools::DaySpan(DateTime(2024, 3, 1, 23, 0, 0), DateTime(2024, 3, 2, 1, 0, 0),
                                     false),
              1);
}

TEST_F(ClientTimeTest, NearestWeekdayAtAnHour) {
    SetZoneHours(9);  // the hour is device-local
    // Builds the expected timestamp from a March 2024 device time, so the zone must be set before
    // it is called.
    auto local = [](int day, int hour) {
        return CodeExtensions::ToUnixTimestamp(DateTime(2024, 3, day, hour, 0, 0));
    };
    struct Case {
        DateTime now;
        DayOfWeek day;
        int passHour;
        int expected;
    };
    // 11 March 2024 is a Monday. The result is the latest wanted weekday at passHour that is not
    // after now, so Monday 03:00 with hour 5 falls back to 4 March.
    const Case cases[] = {
        {DateTime(2024, 3, 11, 3, 0, 0), DayOfWeek::Monday, 5,
         local(4, 5)},  // before the hour: a week back
        {DateTime(2024, 3, 11, 6, 0, 0), DayOfWeek::Monday, 5, local(11, 5)},  // after it: that day
        {DateTime(2024, 3, 11, 5, 0, 0), DayOfWeek::Monday, 5, local(11, 5)},  // at it: that day
        {DateTime(2024, 3, 10, 12, 0, 0), DayOfWeek::Monday, 5,
         local(4, 5)},  // Sunday: six days back
        {DateTime(2024, 3, 13, 1, 0, 0), DayOfWeek::Monday, 0,
         local(11, 0)},  // Wednesday: two days back
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeTools::CalcNearestWeekOfDay(c.now, c.day, c.passHour), c.expected);
    // Hour 24 is rejected with an exception and does not roll over to the next day.
    EXPECT_THROW(DateTimeTools::CalcNearestWeekOfDay(DateTime(2024, 3, 11), DayOfWeek::Monday, 24),
                 platform::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Flint::test
