// A calendar date-time: signed 100-nanosecond ticks since 0001-01-01 00:00:00 plus a kind tag
// (UTC, local, unspecified), compared, subtracted and added by its ticks alone.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/TimeSpan.h"

namespace platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Results of addition keep the kind; results beyond the years 1 to 9999 throw
// ArgumentOutOfRangeException.
class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    static DateTime UnixEpoch();  // 1970-01-01 00:00:00 UTC

    // From the device clock and zone (DeviceClock, DeviceTimeZone).
    static DateTime UtcNow();
    static DateTime Now();    // local kind
    static DateTime Today();  // local date, local kind

    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // ArgumentOutOfRangeException for a bad month

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    DateTime Date() const;  // midnight of the same day, kind kept
    TimeSpan TimeOfDay() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    ::platform::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;

    DateTime Add(TimeSpan value) const;
    DateTime Subtract(TimeSpan value) const;
    TimeSpan Subtract(DateTime value) const;
    DateTime AddTicks(int64_t value) const;
    // Fractional amounts are rounded to the nearest millisecond, halves away from zero.
    DateTime AddDays(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMilliseconds(double value) const;
    // Calendar steps: the day is clamped to the length of the target month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Unspecified is taken as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Unix time of this value's UTC instant; whole seconds rounded down (toward the past).
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;
    static DateTime FromUnixTimeSeconds(int64_t seconds);  // UTC kind
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    // Whole seconds from the Unix epoch to this value converted to UTC (unspecified and local are
    // device-local), truncated toward zero and saturated to int32: the earliest date gives INT32_MIN.
    int32_t ToUnixTimeStamp() const;

    // Protocol timestamps (seconds and nanoseconds since the Unix epoch, UTC). nanos must be in
    // [0, 999999999]; the result must lie in years 1 to 9999, else ArgumentOutOfRangeException.
    static DateTime FromTimestamp(int64_t seconds, int32_t nanos);
    // Of this value's UTC instant; nanos is always in [0, 999999999].
    void ToTimestamp(int64_t& seconds, int32_t& nanos) const;
    // "yyyy-MM-ddTHH:mm:ss[.fff|.ffffff|.fffffff00]Z" of the UTC instant.
    std::string ToRfc3339() const;
    // Reads "yyyy-MM-ddTHH:mm:ss[.f{1,9}](Z|+hh:mm|-hh:mm)" (t and z accepted); UTC kind.
    static bool TryParseRfc3339(std::string_view text, DateTime& result);

    // The date-time reader of configured times: "[ws]yyyy(-|/)M(-|/)d[ws+H:mm[:ss[.f{1,7}]]][ws]"
    // or a time alone "H:mm[:ss[.f]]" on the device's current local date. Unspecified kind.
    // TryParse leaves `result` unchanged on failure; Parse throws FormatException.
    static bool TryParse(std::string_view text, DateTime& result);
    static DateTime Parse(std::string_view text);

    // Custom patterns: y.. yyyy, M, MM, MMM, MMMM, d, dd, ddd, dddd, H, HH, h, hh, m, mm, s, ss, f.., F..,
    // t, tt, K, z.., 'quoted', "quoted", \x, %x; ':' and '/' write themselves; other characters
    // are copied. Standard one-letter forms d, D, f, F, g, G, M, o, O, r, R, s, t, T, u, U, y in the
    // invariant culture. An unfinished quote throws FormatException.
    std::string ToString(std::string_view format) const;
    std::string ToString() const;  // "MM/dd/yyyy HH:mm:ss" (invariant "G")

    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

DateTime operator+(DateTime d, TimeSpan t);
DateTime operator-(DateTime d, TimeSpan t);
TimeSpan operator-(DateTime a, DateTime b);
inline DateTime& operator+=(DateTime& d, TimeSpan t) {
    return d = d + t;
}
inline DateTime& operator-=(DateTime& d, TimeSpan t) {
    return d = d - t;
}

}  // namespace platform
