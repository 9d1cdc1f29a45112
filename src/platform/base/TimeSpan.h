// A signed duration counted in 100-nanosecond ticks, with the conversions, components, text
// forms and overflow rules of the .NET duration type that game code is written against.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Component constructors throw ArgumentOutOfRangeException when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // From a floating-point count: rounded to the nearest millisecond, halves away from zero.
    // NaN throws ArgumentException, a result beyond the range throws OverflowException.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Components, each truncated toward zero and carrying the sign of the duration.
    int Days() const;
    int Hours() const;         // -23..23
    int Minutes() const;       // -59..59
    int Seconds() const;       // -59..59
    int Milliseconds() const;  // -999..999
    // Totals as fractional counts.
    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    TimeSpan Duration() const;           // absolute value; MinValue throws OverflowException
    TimeSpan Negate() const;             // MinValue throws OverflowException
    TimeSpan Add(TimeSpan other) const;  // OverflowException on overflow
    TimeSpan Subtract(TimeSpan other) const;

    // Reads "[ws][-]{d | [d.]h:mm[:ss[.fffffff]]}[ws]": hours 0-23, minutes and seconds 0-59,
    // up to seven fraction digits. A bare number is days. Parse throws FormatException
    // (OverflowException when days are too large); TryParse leaves `result` unchanged on failure.
    static TimeSpan Parse(std::string_view text);
    static bool TryParse(std::string_view text, TimeSpan& result);

    // "c" form: "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    // "c"/"t"/"T", "g" ("[-][d:]h:mm:ss[.FFFFFFF]"), "G" ("[-]d:hh:mm:ss.fffffff"), or a custom
    // pattern of d.., h, hh, m, mm, s, ss, f.., F.., 'quoted', "quoted", \x and the separators
    // ": . - / ," and blank as literals. Other letters throw FormatException.
    std::string ToString(std::string_view format) const;

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) { return a.ticks_ <=> b.ticks_; }

private:
    int64_t ticks_ = 0;
};

TimeSpan operator+(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a);
inline TimeSpan& operator+=(TimeSpan& a, TimeSpan b) {
    return a = a + b;
}
inline TimeSpan& operator-=(TimeSpan& a, TimeSpan b) {
    return a = a - b;
}

}  // namespace platform
