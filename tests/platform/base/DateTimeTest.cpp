/*
 * Pins how DateTime and TimeSpan calculate, convert between zones, parse and print. The fixture
 * freezes the device clock and sets a zero zone offset before each of its tests, then resets both,
 * so results do not depend on the machine; a test that needs another zone sets its own offset. The
 * TimeSpan tests touch neither clock nor zone and run without the fixture. Equality between
 * DateTime values ignores their kind, so tests that care about the kind assert it separately. Much
 * of the coverage sits in tables of input and expected value, and the failure text names the case.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/DateTime.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/DeviceTimeZone.h"
#include "platform/base/FormatException.h"
#include "platform/base/OverflowException.h"
#include "platform/base/TimeSpan.h"

using namespace platform;

namespace {

// A tick is 100 ns, so a second has 10,000,000 ticks and an hour 36,000,000,000.
constexpr int64_t kHour = TimeSpan::TicksPerHour;

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Half an hour before midnight UTC, so in a zone an hour or more ahead the device date is
        // already 11 March.
        DeviceClock::SetFixedUtcTicks(DateTime(2024, 3, 10, 23, 30, 0, DateTimeKind::Utc).Ticks());
        DeviceTimeZone::SetFixedOffset(0);
    }
    void TearDown() override {
        DeviceClock::Reset();
        DeviceTimeZone::Reset();
    }
};

}  // namespace

TEST_F(DateTimeTest, CalendarComponentsAndDayOfWeek) {
    DateTime d(2024, 2, 29, 13, 5, 9, 250, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 5);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.Millisecond(), 250);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    // Date() drops the time but keeps the kind. The equality above cannot show that, since its
    // right side is Unspecified.
    EXPECT_EQ(d.Date().Kind(), DateTimeKind::Utc);
    DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.DayOfYear(), 365);
    // 2023 is not a leap year, and an impossible date throws instead of rolling over to 1 March.
    // Hour 24 is refused in the same way.
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, ArithmeticIgnoresKindAndKeepsTheOperandsKind) {
    DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime unspecified(2024, 1, 1, 0, 0, 0);
    EXPECT_EQ(utc, unspecified);
    EXPECT_EQ((utc - unspecified).Ticks(), 0);
    EXPECT_EQ((utc + TimeSpan::FromHours(1)).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(unspecified.AddDays(1).Kind(), DateTimeKind::Unspecified);
    // Fractional additions round to the nearest millisecond, halves away from zero.
    EXPECT_EQ(utc.AddSeconds(0.0004).Ticks(), utc.Ticks());
    // 0.0005 s is half a millisecond and rounds up to one, or 10,000 ticks; 0.0004 s above rounds
    // to nothing.
    EXPECT_EQ(utc.AddSeconds(0.0005).Ticks(), utc.Ticks() + TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(utc.AddSeconds(-0.0005).Ticks(), utc.Ticks() - TimeSpan::TicksPerMillisecond);
    // A day the target month lacks becomes that month's last day: 31 January plus one month is 29
    // February in 2024, while 13 months back from 31 March 2024 lands on 28 February 2023.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_THROW(DateTime::MinValue().Add(TimeSpan::FromDays(-1)), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    // Huge and NaN amounts give the same exception as a plain step out of range. The TimeSpan
    // factories tested below use other types for these.
    EXPECT_THROW(utc.AddDays(1e300), ArgumentOutOfRangeException);
    EXPECT_THROW(utc.AddDays(std::numeric_limits<double>::quiet_NaN()),
                 ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, LocalConversionsFollowTheDeviceZone) {
    DeviceTimeZone::SetFixedOffset(9 * kHour);
    DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 9);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    // Unspecified reads as local for ToUniversalTime and as UTC for ToLocalTime.
    EXPECT_EQ(DateTime(2024, 1, 1, 9, 0, 0).ToUniversalTime(), utc);
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0).ToLocalTime(), local);
    // Conversions clamp at the ends of the range instead of failing.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Ticks(), 0);
    // The largest value plus nine hours would pass MaxTicks, so it stays there; the smallest minus
    // nine hours stays at 0.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 11));  // 23:30 UTC is already the 11th at +9
    // UtcNow() reads the fixed clock and is untouched by the +9 offset.
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 10, 23, 30, 0));
}

TEST_F(DateTimeTest, ProcessZoneIsUsedWithoutAnOverride) {
    // SetUp has installed a fixed offset, which has to go before the process's own zone is
    // consulted.
    DeviceTimeZone::Reset();
    const char* previous = getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned. Afterwards previous serves
    // just as a flag for whether the variable existed.
    std::string saved = previous ? previous : "";
    // The POSIX form counts hours west of UTC, so -9 means nine hours ahead.
    setenv("TZ", "JST-9", 1);  // POSIX rule form: needs no zone database
    tzset();
    EXPECT_EQ(DeviceTimeZone::UtcOffsetTicks(DateTime(2024, 6, 1).Ticks()), 9 * kHour);
    EXPECT_EQ(DateTime(2024, 6, 1, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 9);
    setenv("TZ", "UTC0", 1);
    // The C library is told to read TZ again after each change, here and once more after the old
    // value is restored.
    tzset();
    EXPECT_EQ(DeviceTimeZone::UtcOffsetTicks(DateTime(2024, 6, 1).Ticks()), 0);
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(DateTimeTest, UnixTimeStampTruncatesTowardZeroAndSaturates) {
    struct Case {
        DateTime value;
        int32_t expected;
    };
    // Relative to the epoch the values are 0, 1.9, -0.5 and -1.5 seconds, cut toward zero to 0, 1,
    // 0 and -1. The two extremes lie far outside int32 and clamp to its limits.
    const Case cases[] = {
        {DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0},
        {DateTime(1970, 1, 1, 0, 0, 1, 900, DateTimeKind::Utc), 1},
        {DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc), 0},
        {DateTime(1969, 12, 31, 23, 59, 58, 500, DateTimeKind::Utc), -1},
        {DateTime::MinValue(), INT32_MIN},
        {DateTime::MaxValue(), INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToUnixTimeStamp(), c.expected) << c.value.ToString("o");
    // Unspecified and local values are device-local.
    DeviceTimeZone::SetFixedOffset(9 * kHour);
    // 09:00 in a zone nine hours ahead is midnight UTC, hence 0. The same clock reading marked Utc
    // is 9 * 3600 = 32400 seconds.
    EXPECT_EQ(DateTime(1970, 1, 1, 9, 0, 0).ToUnixTimeStamp(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1, 9, 0, 0, DateTimeKind::Local).ToUnixTimeStamp(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1, 9, 0, 0, DateTimeKind::Utc).ToUnixTimeStamp(), 9 * 3600);
    // The floor form of whole Unix seconds differs below the epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(86400), DateTime(1970, 1, 2));
    // 300 billion seconds is roughly 9,500 years, which from 1970 runs past year 9999.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(300'000'000'000LL), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, ProtocolTimestampsAndRfc3339) {
    // 123,456,700 ns is a whole number of ticks (1,234,567), so it survives the round trip
    // exactly.
    DateTime d = DateTime::FromTimestamp(1'700'000'000, 123'456'700);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    int64_t s;
    int32_t n;
    d.ToTimestamp(s, n);
    EXPECT_EQ(s, 1'700'000'000);
    EXPECT_EQ(n, 123'456'700);
    // Seconds are floored so that the nanosecond part stays non-negative: half a second before the
    // epoch is -1 s plus 500,000,000 ns.
    DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToTimestamp(s, n);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(n, 500'000'000);
    EXPECT_THROW(DateTime::FromTimestamp(0, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::FromTimestamp(0, 1'000'000'000), ArgumentOutOfRangeException);

    // The fraction's width depends on the value: three digits for 21 ms, none for a whole second,
    // nine for 123,456,700 ns.
    EXPECT_EQ(DateTime(1972, 1, 1, 10, 0, 20, 21, DateTimeKind::Utc).ToRfc3339(),
              "1972-01-01T10:00:20.021Z");
    EXPECT_EQ(DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc).ToRfc3339(), "2024-05-06T07:08:09Z");
    EXPECT_EQ(d.ToRfc3339(), "2023-11-14T22:13:20.123456700Z");
    DateTime r;
    // 07:08:09.5 at +08:00 is 23:08:09.5 UTC on the day before.
    ASSERT_TRUE(DateTime::TryParseRfc3339("2024-05-06T07:08:09.5+08:00", r));
    EXPECT_EQ(r, DateTime(2024, 5, 5, 23, 8, 9, 500));
    EXPECT_EQ(r.Kind(), DateTimeKind::Utc);
    // The last 89 ns are less than a tick and are cut off, which makes the result equal to d.
    ASSERT_TRUE(DateTime::TryParseRfc3339("2023-11-14T22:13:20.123456789Z", r));
    EXPECT_EQ(r, d);
    // Refused in turn: a space in place of T, no zone, an impossible date, a dot without digits,
    // and a time that falls before year 1 once its offset is subtracted.
    for (const char* bad : {"2024-05-06 07:08:09Z", "2024-05-06T07:08:09", "2024-02-30T00:00:00Z",
                            "2024-05-06T07:08:09.Z", "0001-01-01T00:00:00+01:00"}) {
        EXPECT_FALSE(DateTime::TryParseRfc3339(bad, r)) << bad;
    }
}

TEST_F(DateTimeTest, ReaderAcceptsTheConfiguredForms) {
    DeviceTimeZone::SetFixedOffset(9 * kHour);  // device date is 2024-03-11
    struct Case {
        const char* text;
        DateTime expected;
    };
    // A text with no date takes the device's local date. At +9 the frozen clock reads 08:30 on 11
    // March, so "10:00" becomes 11 March 10:00.
    const Case cases[] = {
        {"2024-03-05", DateTime(2024, 3, 5)},
        {"2024/3/5", DateTime(2024, 3, 5)},
        {"2024-03-05 10:00", DateTime(2024, 3, 5, 10, 0, 0)},
        {" 2024/03/05  7:05:09 ", DateTime(2024, 3, 5, 7, 5, 9)},
        {"2024-03-05T23:59:59", DateTime(2024, 3, 5, 23, 59, 59)},
        {"10:00", DateTime(2024, 3, 11, 10, 0, 0)},
        {"12:00:00", DateTime(2024, 3, 11, 12, 0, 0)},
        {"0:00:00.5", DateTime(2024, 3, 11, 0, 0, 0, 500)},
    };
    for (const Case& c : cases) {
        DateTime r;
        ASSERT_TRUE(DateTime::TryParse(c.text, r)) << c.text;
        EXPECT_EQ(r.Ticks(), c.expected.Ticks()) << c.text;
        // The kind stays Unspecified even where the date came from the local clock.
        EXPECT_EQ(r.Kind(), DateTimeKind::Unspecified);
    }
}

TEST_F(DateTimeTest, ReaderRefusesDurationsAndBadTexts) {
    const DateTime sentinel(2000, 1, 1);
    // The first four texts are durations that TimeSpan::Parse accepts, as its table below shows.
    // Reading them as a date or a time of day would hide a mix-up, so they must fail here.
    for (const char* bad :
         {"7", "1.00:00", "0.12:00:00", "7.00:00:00", "", "  ", "2024-02-30", "2024-13-01",
          "2024-03-05 24:00", "2024-03-05 10:60", "2024-03-05x", "2024-03/05", "24-03-05",
          "2024-03-05T", "10", "abc", "10:00 PM", "2024-03-05 10:00Z"}) {
        DateTime r = sentinel;
        EXPECT_FALSE(DateTime::TryParse(bad, r)) << bad;
        EXPECT_EQ(r, sentinel) << "failure must leave the default: " << bad;
    }
    try {
        // The exception message has to quote the refused text. Another exception type would escape
        // the handler and fail the test.
        DateTime::Parse("7");
        FAIL() << "Parse must throw";
    } catch (const FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("'7'"), std::string::npos);
    }
}

TEST_F(DateTimeTest, CustomAndStandardPatterns) {
    DateTime d(2024, 3, 5, 14, 7, 9, 45, DateTimeKind::Utc);
    DateTime morning(2024, 11, 25, 0, 30, 0);
    struct Case {
        DateTime value;
        const char* format;
        const char* expected;
    };
    // hh is the 12-hour clock: 14 prints as 02 and half past midnight as 12:30. FFF drops trailing
    // zeros, and the dot goes too when nothing is left. A lone letter names a standard pattern, so
    // "d" prints a whole date, while "%d" forces the custom meaning and prints 5.
    const Case cases[] = {
        {d, "yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"},
        {d, "yyyy/MM/dd", "2024/03/05"},
        {d, "yyyy/MM/dd hh:mm", "2024/03/05 02:07"},
        {morning, "yyyy/MM/dd hh:mm", "2024/11/25 12:30"},
        {d, "M-dd  HH:mm", "3-05  14:07"},
        {morning, "MM-dd  HH:mm", "11-25  00:30"},
        {d, "yy年M月d日   HH:mm", "24年3月5日   14:07"},
        {d, "yyyy年MM月dd日 HH:mm:ss", "2024年03月05日 14:07:09"},
        {d, "HH:mm", "14:07"},
        {d, "H:m:s", "14:7:9"},
        {d, "ss.fff", "09.045"},
        {d, "ss.FFF", "09.045"},
        {DateTime(2024, 1, 1), "HH:mm:ss.FFF", "00:00:00"},
        {d, "'Day' d 'of' MMMM, dddd", "Day 5 of March, Tuesday"},
        {d, "\\h\\h hh tt", "hh 02 PM"},
        {d, "%d", "5"},
        {d, "yyyyy", "02024"},
        {d, "o", "2024-03-05T14:07:09.0450000Z"},
        {d, "s", "2024-03-05T14:07:09"},
        {d, "G", "03/05/2024 14:07:09"},
        {d, "d", "03/05/2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    // Three refusals: an open quote, eight fraction digits where a tick resolves seven, and a lone
    // letter that names no standard pattern.
    EXPECT_THROW(d.ToString("'unterminated"), FormatException);
    EXPECT_THROW(d.ToString("ffffffff"), FormatException);
    EXPECT_THROW(d.ToString("Q"), FormatException);
}

TEST(TimeSpan, FromDoubleRoundsToMillisecondsAwayFromZero) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), 10'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).Ticks(), -10'000);
    // 2.5 ms is a tie and goes away from zero to 3 ms, or 30,000 ticks.
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 30'000);
    // A third of an hour is not exact in binary, but rounding to milliseconds yields exactly
    // 1,200,000.
    EXPECT_EQ(TimeSpan::FromHours(1.0 / 3.0).Ticks(), 1'200'000 * TimeSpan::TicksPerMillisecond);
    EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()),
                 std::invalid_argument);
    // The minimum's magnitude is one tick more than the maximum, so it cannot be negated.
    EXPECT_THROW(TimeSpan::MinValue().Negate(), OverflowException);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowException);
}

TEST(TimeSpan, ComponentsAndTotalsCarryTheSign) {
    // The parts share the sign: the value reads as -1 day and -2 hours, not as -2 days and +22
    // hours.
    TimeSpan t(-1, -2, -3, -4, -5);
    EXPECT_EQ(t.Days(), -1);
    EXPECT_EQ(t.Hours(), -2);
    EXPECT_EQ(t.Minutes(), -3);
    EXPECT_EQ(t.Seconds(), -4);
    EXPECT_EQ(t.Milliseconds(), -5);
    TimeSpan h(26, 30, 0);
    // 26 hours are carried into 1 day and 2 hours, whereas the totals express the whole span in
    // one unit with a fraction.
    EXPECT_EQ(h.Days(), 1);
    EXPECT_EQ(h.Hours(), 2);
    EXPECT_DOUBLE_EQ(h.TotalHours(), 26.5);
    EXPECT_DOUBLE_EQ(h.TotalDays(), 26.5 / 24);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
}

TEST(TimeSpan, ParseTable) {
    struct Case {
        const char* text;
        int64_t ticks;
    };
    // A lone number counts days, a single colon separates hours from minutes, and a dot before the
    // hours sets off the days: "0.12:00:00" is twelve hours. Seven fraction digits reach a single
    // tick. 10675199 is the largest whole number of days that fits, and 10675200 is among the
    // refused texts below.
    const Case cases[] = {
        {"7", 7 * TimeSpan::TicksPerDay},
        {"1.00:00", TimeSpan::TicksPerDay},
        {"0.12:00:00", 12 * kHour},
        {"7.00:00:00", 7 * TimeSpan::TicksPerDay},
        {"12:00:00", 12 * kHour},
        {"12:00", 12 * kHour},
        {" -1.02:03:04.5 ", -(TimeSpan::TicksPerDay + 2 * kHour + 3 * TimeSpan::TicksPerMinute +
                              4 * TimeSpan::TicksPerSecond + 5'000'000)},
        {"0:00:00.0000001", 1},
        {"-0", 0},
        {"10675199", 10675199 * TimeSpan::TicksPerDay},
    };
    for (const Case& c : cases) {
        TimeSpan r;
        ASSERT_TRUE(TimeSpan::TryParse(c.text, r)) << c.text;
        EXPECT_EQ(r.Ticks(), c.ticks) << c.text;
        EXPECT_EQ(TimeSpan::Parse(c.text).Ticks(), c.ticks) << c.text;
    }
    for (const char* bad :
         {"", "-", "abc", "1.", "1:", "1.2", "24:00", "1:60", "1:00:60", "1:00:00.",
          "1:00:00.12345678", "1 2", "2024-01-01", "10675200", "1.2.3"}) {
        // A non-zero start value shows that a failed parse leaves its output alone.
        TimeSpan r(42);
        EXPECT_FALSE(TimeSpan::TryParse(bad, r)) << bad;
        EXPECT_EQ(r.Ticks(), 42) << bad;
        // The type varies with the cause, so the loop accepts any exception: malformed text gives
        // FormatException, and a part out of range, such as 25 hours, gives OverflowException.
        EXPECT_ANY_THROW(TimeSpan::Parse(bad)) << bad;
    }
    EXPECT_THROW(TimeSpan::Parse("x"), FormatException);
    EXPECT_THROW(TimeSpan::Parse("25:00"), OverflowException);
}

TEST(TimeSpan, TextForms) {
    TimeSpan t(1, 2, 3, 4, 50);
    struct Case {
        TimeSpan value;
        const char* format;
        const char* expected;
    };
    // "c" omits zero days and a zero fraction, but otherwise prints seven fraction digits. "g"
    // leaves the hours unpadded and trims the fraction, while "G" pads both. MinValue must print
    // although its magnitude does not fit a positive tick count.
    const Case cases[] = {
        {t, "c", "1.02:03:04.0500000"},
        {TimeSpan(12, 0, 0), "c", "12:00:00"},
        {-TimeSpan(0, 0, 5), "c", "-00:00:05"},
        {t, "g", "1:2:03:04.05"},
        {t, "G", "1:02:03:04.0500000"},
        {t, "hh\\:mm\\:ss", "02:03:04"},
        {t, "d.hh:mm:ss", "1.02:03:04"},
        {t, "dd' days 'h'h'", "01 days 2h"},
        {t, "ss\\.fff", "04.050"},
        {t, "ss\\.FFF", "04.05"},
        {TimeSpan::MinValue(), "c", "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    // Without a format the result is the same as with "c".
    EXPECT_EQ(t.ToString(), "1.02:03:04.0500000");
    // Hours take two digits at most, so a third h is an error, as are an unknown letter and an
    // open quote.
    EXPECT_THROW(t.ToString("hhh"), FormatException);
    EXPECT_THROW(t.ToString("x"), FormatException);
    EXPECT_THROW(t.ToString("'open"), FormatException);
}
