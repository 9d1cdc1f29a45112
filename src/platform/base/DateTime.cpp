/*
 * Implements calendar arithmetic on a single tick count. DateToTicks and TimeToTicks validate
 * fields and fold them into ticks, SplitDate turns ticks back into a date, and time-of-day parts
 * come from division and remainder. Additions of spans and fractional amounts end in AddTicks,
 * which checks the range, while month steps split the date and rebuild it. Conversions between UTC
 * and local time ask DeviceTimeZone and clamp the result, and the Unix forms convert to UTC before
 * measuring from the epoch.
 */
#include "platform/base/DateTime.h"

#include <cmath>

#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/DeviceTimeZone.h"
#include "platform/base/IntMath.h"

namespace platform {

namespace {

// Entry m is the number of days before month m + 1, so days[m] - days[m - 1] is the length of
// month m: February gives 59 - 31 = 28. The thirteenth entry, the year's total, makes this work
// for December too.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Bounds the millisecond amounts in AddScaled. No valid date can move this far and stay in range,
// and the limit times 10,000 ticks still fits in int64_t.
constexpr int64_t kMaxMillis = 3'652'059LL * 86'400'000LL;  // days to 10000-01-01 in milliseconds

[[noreturn]] void Unrepresentable() {
    throw ArgumentOutOfRangeException(
        "The added or subtracted value results in an un-representable DateTime.");
}

// Ticks at midnight of the given date. The year and month are checked first because month indexes
// the table.
int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw ArgumentOutOfRangeException(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1])
        throw ArgumentOutOfRangeException(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    // Counts whole years before this one, adding a day for each leap year among them. For
    // 1970-01-01, y is 1969 and n is 718685 + 492 - 19 + 4 = 719162 days.
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// The last accepted time is 23:59:59; neither 24:00:00 nor a leap second 60 is allowed. Any
// accepted time therefore stays within the day that DateToTicks returned.
int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
        throw ArgumentOutOfRangeException(
            "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Inverse of DateToTicks for ticks in the valid range. It peels off cycles of 400, 100, 4 and 1
// years, leaving n as the zero-based day within the year.
DateParts SplitDate(int64_t ticks) {
    int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
    int y400 = n / 146097;
    n -= y400 * 146097;
    int y100 = n / 36524;
    // The last day of a 400-year cycle divides to 4 because the fourth century is one day longer.
    // For n = 146096 the quotient is held at 3, so the day stays in year 400 rather than opening
    // year 401.
    if (y100 == 4)
        y100 = 3;
    n -= y100 * 36524;
    int y4 = n / 1461;
    n -= y4 * 1461;
    int y1 = n / 365;
    // The same correction for 31 December of a leap year: day 1460 of a four-year group divides to
    // 4, but belongs to the fourth year as its day 365.
    if (y1 == 4)
        y1 = 3;
    n -= y1 * 365;
    DateParts p{};
    p.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    p.dayOfYear = n + 1;
    // The fourth year of a group is leap unless it closes a century (y4 is 24), and then only if
    // that century closes the 400-year cycle.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // A first guess that is never too late, since no month has 32 days; the loop then moves
    // forward. For 1 March of a common year, n = 59 starts at month 2, and 59 >= 59 advances it to
    // 3.
    int m = (n >> 5) + 1;
    while (n >= days[m])
        ++m;
    p.month = m;
    p.day = n - days[m - 1] + 1;
    return p;
}

// Zone offsets can push a value near either end of the calendar out of range. Clamping lets those
// conversions return the limit instead of throwing, so a round trip there may not restore the
// original ticks.
int64_t ClampTicks(int64_t ticks) {
    if (ticks < DateTime::MinTicks)
        return DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks)
        return DateTime::MaxTicks;
    return ticks;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < MinTicks || ticks > MaxTicks)
        throw ArgumentOutOfRangeException(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // Checked here because a value such as 1000 would otherwise carry silently into the next
    // second.
    if (millisecond < 0 || millisecond >= 1000)
        throw ArgumentOutOfRangeException("Millisecond must be between 0 and 999.");
    ticks_ = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::MaxValue() {
    return DateTime(MaxTicks);
}
DateTime DateTime::UnixEpoch() {
    return DateTime(UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
    return DateTime(ClampTicks(DeviceClock::UtcNowTicks()), DateTimeKind::Utc);
}
// Starts from a UTC-kind value because ToLocalTime returns a Local one unchanged.
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

// Relabels the same ticks without converting them, so the instant they stand for may change.
// ToUniversalTime and ToLocalTime are the converting forms.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    return DateTime(value.ticks_, kind);
}

// 2000 is leap, 1900 is not. The year is not range-checked here; DateToTicks and DaysInMonth do
// that themselves.
bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw ArgumentOutOfRangeException("Month must be between one and twelve.");
    if (year < 1 || year > 9999)
        throw ArgumentOutOfRangeException("Year must be between 1 and 9999.");
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime DateTime::Date() const {
    // ticks_ is never negative, so the remainder is exactly the time since midnight.
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % TimeSpan::TicksPerDay);
}
int DateTime::Year() const {
    return SplitDate(ticks_).year;
}
int DateTime::Month() const {
    return SplitDate(ticks_).month;
}
int DateTime::Day() const {
    return SplitDate(ticks_).day;
}
int DateTime::DayOfYear() const {
    return SplitDate(ticks_).dayOfYear;
}
// Dividing gives whole hours since year 1, and the remainder by 24 drops the full days. The
// smaller units below work the same way.
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

::platform::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<::platform::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Add(TimeSpan value) const {
    return AddTicks(value.Ticks());
}
DateTime DateTime::Subtract(TimeSpan value) const {
    // The negation below would overflow for INT64_MIN, which has no positive counterpart.
    if (value.Ticks() == INT64_MIN)
        Unrepresentable();
    return AddTicks(-value.Ticks());
}
// Kinds are ignored, so a local and a UTC value differ by their clock readings, not by elapsed
// time. The result cannot overflow because both operands lie between 0 and MaxTicks.
TimeSpan DateTime::Subtract(DateTime value) const {
    return TimeSpan(ticks_ - value.ticks_);
}

DateTime DateTime::AddTicks(int64_t value) const {
    // Compares value with the room left on each side rather than testing the sum, which could
    // overflow int64_t for a large value.
    if (value > MaxTicks - ticks_ || value < MinTicks - ticks_)
        Unrepresentable();
    return DateTime(ticks_ + value, kind_);
}

namespace {

// Shared by the fractional Add methods; scaleMillis is the unit's length in milliseconds.
DateTime AddScaled(const DateTime& d, double value, double scaleMillis) {
    if (std::isnan(value))
        throw ArgumentOutOfRangeException("Value to add was out of range.");
    // Adding a half with the sign of value makes the truncating cast below round: 2.5 ms becomes
    // 3.0 and gives 3, and -2.5 gives -3.
    double millis = value * scaleMillis + (value >= 0 ? 0.5 : -0.5);
    // Must precede the cast, which is undefined for doubles outside int64_t. Infinities are
    // stopped here as well.
    if (!(millis > -static_cast<double>(kMaxMillis)) || !(millis < static_cast<double>(kMaxMillis)))
        throw ArgumentOutOfRangeException("Value to add was out of range.");
    return d.AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

DateTime DateTime::AddDays(double value) const {
    return AddScaled(*this, value, 86'400'000.0);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(*this, value, 3'600'000.0);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(*this, value, 60'000.0);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(*this, value, 1'000.0);
}
DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(*this, value, 1.0);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw ArgumentOutOfRangeException("Months value must be between +/-120000.");
    DateParts p = SplitDate(ticks_);
    int y = p.year, d = p.day;
    int m;
    // Zero-based month counted from January of the current year; it may be negative or exceed 11.
    int i = p.month - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // C++ division truncates toward zero, so negative counts need their own formulas. One
        // month back from January has i = -1, giving m = 12 and a year change of -12 / 12 = -1; i
        // = -12 gives January of that same previous year.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999)
        Unrepresentable();
    int days = DaysInMonth(y, m);
    // 31 January plus one month becomes 28 or 29 February. The lost days are not remembered, so
    // stepping back a month does not return to the 31st.
    if (d > days)
        d = days;
    return DateTime(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // The limit matches the 120000 months AddMonths accepts and keeps the multiplication from
    // overflowing. 29 February moves to the 28th when the target year is not leap.
    if (years < -10000 || years > 10000)
        throw ArgumentOutOfRangeException("Years value must be between +/-10000.");
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc)
        return *this;
    return DateTime(ClampTicks(DeviceTimeZone::LocalToUtcTicks(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local)
        return *this;
    return DateTime(ClampTicks(DeviceTimeZone::UtcToLocalTicks(ticks_)), DateTimeKind::Local);
}

int64_t DateTime::ToUnixTimeSeconds() const {
    // Each side is divided separately because both are non-negative, so truncation rounds down.
    // Half a second before the epoch gives 62135596799 - 62135596800 = -1; dividing the difference
    // would give 0.
    return ToUniversalTime().ticks_ / TimeSpan::TicksPerSecond -
           UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    return ToUniversalTime().ticks_ / TimeSpan::TicksPerMillisecond -
           UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checking before the multiplication keeps the tick product from overflowing.
    if (seconds < minSeconds || seconds > maxSeconds)
        throw ArgumentOutOfRangeException(
            "Unix time seconds must be between -62135596800 and 253402300799.");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t maxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minMs || milliseconds > maxMs)
        throw ArgumentOutOfRangeException(
            "Unix time milliseconds must be between -62135596800000 and 253402300799999.");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond,
                    DateTimeKind::Utc);
}

int32_t DateTime::ToUnixTimeStamp() const {
    // Both operands must be UTC, since subtraction looks only at ticks.
    TimeSpan sinceEpoch = ToUniversalTime() - UnixEpoch();
    return IntMath::SaturateToInt32(sinceEpoch.TotalSeconds());
}

DateTime DateTime::FromTimestamp(int64_t seconds, int32_t nanos) {
    constexpr int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (nanos < 0 || nanos > 999'999'999 || seconds < minSeconds || seconds > maxSeconds)
        throw ArgumentOutOfRangeException(
            "Timestamp is outside the range of a date-time or not normalized.");
    // A tick is 100 ns, so finer digits are dropped: 199 nanos add one tick. At maxSeconds the
    // largest nanos adds 9,999,999 ticks and lands exactly on MaxTicks.
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond + nanos / 100,
                    DateTimeKind::Utc);
}

void DateTime::ToTimestamp(int64_t& seconds, int32_t& nanos) const {
    int64_t t = ToUniversalTime().ticks_ - UnixEpochTicks;
    int64_t s = t / TimeSpan::TicksPerSecond;
    int64_t rest = t % TimeSpan::TicksPerSecond;
    // Before 1970 the division truncates toward zero and leaves a negative rest. Borrowing a
    // second fixes this: half a second before the epoch has s = 0 and rest = -5,000,000, which
    // become s = -1 and nanos = 500,000,000.
    if (rest < 0) {
        rest += TimeSpan::TicksPerSecond;
        --s;
    }
    seconds = s;
    nanos = static_cast<int32_t>(rest * 100);
}

DateTime operator+(DateTime d, TimeSpan t) {
    return d.Add(t);
}
DateTime operator-(DateTime d, TimeSpan t) {
    return d.Subtract(t);
}
TimeSpan operator-(DateTime a, DateTime b) {
    return a.Subtract(b);
}

}  // namespace platform
