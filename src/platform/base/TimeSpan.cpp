/*
 * Keeps a duration as one signed count of ticks, ten million to the second, and derives everything
 * else from it. Construction from components, from a floating-point amount or from text ends in a
 * range check before a tick count is accepted. Arithmetic is checked as well and throws instead of
 * wrapping. For output the count is first split into a sign and unsigned parts, which either a
 * fixed layout or a custom pattern then prints.
 */
#include "platform/base/TimeSpan.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/ArgumentException.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/FormatException.h"
#include "platform/base/OverflowException.h"

namespace platform {

namespace {

constexpr const char* kOverflowText = "TimeSpan overflowed because the duration is too long.";
// The most whole days whose ticks fit in an int64. A time of day on top can still exceed the
// range, which the final check in ParseSpan catches.
constexpr int64_t kMaxParseDays = 10'675'199;

// Rounds to whole milliseconds, halves away from zero: 2.5 ms becomes 3.0 and is cut to 3, and
// -2.5 becomes -3. Finer detail in the input is lost, so the result is always a multiple of one
// millisecond.
TimeSpan Interval(double value, double scaleMilliseconds) {
    if (std::isnan(value))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    double millis = value * scaleMilliseconds;
    millis += value >= 0 ? 0.5 : -0.5;
    // Exclusive bounds so the truncating cast below is always defined.
    constexpr double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    // Infinities are caught here too; NaN was already refused above.
    if (!(millis < limit) || !(millis > -limit))
        throw OverflowException(kOverflowText);
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// Components need not stay in their usual range and may be negative: 90 minutes simply count as an
// hour and a half. The sum is kept in 128 bits because the largest int day count exceeds int64
// once turned into ticks. On failure the output is left untouched.
bool TotalTicks(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t millis,
                int64_t& out) {
    // Everything in milliseconds first, as the component constructors do; each step is checked.
    __int128 total = static_cast<__int128>(days) * 3600 * 24 * 1000 + hours * 3600 * 1000 +
                     minutes * 60 * 1000 + seconds * 1000 + millis;
    total *= TimeSpan::TicksPerMillisecond;
    if (total > INT64_MAX || total < INT64_MIN)
        return false;
    out = static_cast<int64_t>(total);
    return true;
}

// Separates text of the wrong shape from text with a number out of range, because Parse throws a
// different exception for each.
enum class ParseStatus { Ok, Format, Overflow };

// A reading position over text it does not own. Peek gives NUL past the end, so a comparison with
// a separator fails there without a bounds test. The end itself must be tested with AtEnd, since
// the text could contain a NUL.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool AtEnd() const { return i >= s.size(); }
    char Peek() const { return i < s.size() ? s[i] : '\0'; }
    bool IsDigit() const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
    void SkipWhite() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n'))
            ++i;
    }
    // A run of decimal digits; large runs saturate (and are then out of every allowed range).
    bool Number(int64_t& value, int& digitCount) {
        value = 0;
        digitCount = 0;
        while (IsDigit()) {
            // Digits beyond this point are still consumed and counted but no longer change the
            // value, which therefore stays below 10^13 and cannot overflow.
            if (value < 1'000'000'000'000LL)
                value = value * 10 + (s[i] - '0');
            ++i;
            ++digitCount;
        }
        return digitCount > 0;
    }
};

// Accepts a lone number as days, or [days.]hours:minutes[:seconds[.fraction]], with an optional
// minus sign and surrounding white space. "5" is five days, but "5:30" is five hours and thirty
// minutes. The ticks are written only on success.
ParseStatus ParseSpan(std::string_view text, int64_t& ticks) {
    Cursor c{text};
    c.SkipWhite();
    bool negative = false;
    if (c.Peek() == '-') {
        negative = true;
        ++c.i;
    }
    int64_t first;
    int n;
    if (!c.Number(first, n))
        return ParseStatus::Format;
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // The character after the first number decides what that number was: days before '.', hours
    // before ':'.
    if (c.Peek() == '.' || c.Peek() == ':') {
        if (c.Peek() == '.') {
            days = first;
            ++c.i;
            if (!c.Number(hours, n))
                return ParseStatus::Format;
        } else {
            hours = first;
        }
        if (c.Peek() != ':')
            return ParseStatus::Format;
        ++c.i;
        if (!c.Number(minutes, n))
            return ParseStatus::Format;
        if (c.Peek() == ':') {
            ++c.i;
            if (!c.Number(seconds, n))
                return ParseStatus::Format;
            if (c.Peek() == '.') {
                ++c.i;
                int64_t f;
                if (!c.Number(f, n))
                    return ParseStatus::Format;
                // Seven digits reach down to a single tick. Leading zeros count towards the limit,
                // as it is the digit count that is tested.
                if (n > 7)
                    return ParseStatus::Overflow;
                // Scales by the number of digits written, so leading zeros keep their weight: ".5"
                // becomes 5,000,000 ticks and ".05" becomes 500,000.
                for (int k = n; k < 7; ++k)
                    f *= 10;
                fraction = f;
            }
        }
        // Stricter than the component constructors: "24:00" is out of range here and does not roll
        // over into a day. This comes before the check for trailing text, so "25:00x" reports
        // overflow rather than a bad format.
        if (hours > 23 || minutes > 59 || seconds > 59)
            return ParseStatus::Overflow;
    } else {
        days = first;
    }
    c.SkipWhite();
    if (!c.AtEnd())
        return ParseStatus::Format;
    if (days > kMaxParseDays)
        return ParseStatus::Overflow;
    // The magnitude is built in 128 bits and negated before the range check. The lowest value,
    // "-10675199.02:48:05.4775808", would not fit an int64 as a positive number.
    __int128 total = static_cast<__int128>(days) * TimeSpan::TicksPerDay +
                     hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute +
                     seconds * TimeSpan::TicksPerSecond + fraction;
    if (negative)
        total = -total;
    if (total > INT64_MAX || total < INT64_MIN)
        return ParseStatus::Overflow;
    ticks = static_cast<int64_t>(total);
    return ParseStatus::Ok;
}

// The width is a minimum: 5 in width 2 gives "05", while 123 stays "123".
void AppendPadded(std::string& out, uint64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

struct Parts {
    bool negative;
    uint64_t days, hours, minutes, seconds, fraction;  // fraction in ticks, 0..9999999
};

// Splits the magnitude and keeps the sign apart, so no part is negative: minus 36 hours becomes
// negative, 1 day, 12 hours.
Parts Split(int64_t ticks) {
    Parts p{};
    p.negative = ticks < 0;
    // Negated as unsigned, because the magnitude of INT64_MIN does not fit a signed 64-bit
    // integer.
    uint64_t t = p.negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    p.days = t / TimeSpan::TicksPerDay;
    uint64_t rest = t % TimeSpan::TicksPerDay;
    p.hours = rest / TimeSpan::TicksPerHour;
    p.minutes = rest / TimeSpan::TicksPerMinute % 60;
    p.seconds = rest / TimeSpan::TicksPerSecond % 60;
    p.fraction = rest % TimeSpan::TicksPerSecond;
    return p;
}

// Cuts digits off without rounding: 1,290,000 ticks are written as "1290000", and a count of 2
// leaves "12". The count must not exceed 7, or resize would append NUL characters; FormatCustom
// checks this first. With trimming, a zero fraction gives an empty string.
std::string FractionDigits(uint64_t fraction, int count, bool trimZeros) {
    std::string s;
    AppendPadded(s, fraction, 7);
    s.resize(count);
    if (trimZeros) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
    }
    return s;
}

[[noreturn]] void BadFormat() {
    throw FormatException("Input string was not in a correct format.");
}

// Walks the pattern one run or literal at a time and refuses characters it does not know. The sign
// is not printed, so a negative duration shows its magnitude only.
std::string FormatCustom(const Parts& p, std::string_view format) {
    std::string out;
    size_t i = 0;
    // Measures the run starting at the current position without moving it; each case advances past
    // the run after checking its length.
    auto repeat = [&](char ch) {
        size_t n = 1;
        while (i + n < format.size() && format[i + n] == ch)
            ++n;
        return static_cast<int>(n);
    };
    while (i < format.size()) {
        char ch = format[i];
        int n;
        switch (ch) {
            case 'd':
                n = repeat(ch);
                if (n > 8)
                    BadFormat();
                // The run length sets the least number of digits, so "ddd" prints 12 days as
                // "012".
                AppendPadded(out, p.days, n);
                i += n;
                break;
            case 'h':
            case 'm':
            case 's': {
                n = repeat(ch);
                if (n > 2)
                    BadFormat();
                uint64_t v = ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds;
                AppendPadded(out, v, n);
                i += n;
                break;
            }
            case 'f':
            case 'F':
                n = repeat(ch);
                if (n > 7)
                    BadFormat();
                // 'F' drops trailing zeros but not a point written before it: "s.FF" prints
                // exactly three seconds as "3.".
                out += FractionDigits(p.fraction, n, ch == 'F');
                i += n;
                break;
            case '\'':
            case '"': {
                // Looks for the same kind of quote that opened the text, so the other kind may
                // appear inside. A backslash has no special meaning there.
                size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos)
                    BadFormat();
                out.append(format.substr(i + 1, end - i - 1));
                i = end + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size())
                    BadFormat();
                out += format[i + 1];
                i += 2;
                break;
            case '%':
                ++i;  // marks a single-letter custom format
                break;
            case ':':
            case '.':
            case '-':
            case '/':
            case ',':
            case ' ':
                out += ch;
                ++i;
                break;
            default:
                BadFormat();
        }
    }
    return out;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    if (!TotalTicks(0, hours, minutes, seconds, 0, ticks_))
        throw ArgumentOutOfRangeException("TimeSpan overflowed because the duration is too long.");
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    if (!TotalTicks(days, hours, minutes, seconds, milliseconds, ticks_))
        throw ArgumentOutOfRangeException("TimeSpan overflowed because the duration is too long.");
}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1'000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}

// This and the component getters below truncate toward zero and carry the sign of the whole: minus
// 90 minutes gives -1 hour and -30 minutes.
int TimeSpan::Days() const {
    return static_cast<int>(ticks_ / TicksPerDay);
}
int TimeSpan::Hours() const {
    return static_cast<int>(ticks_ / TicksPerHour % 24);
}
int TimeSpan::Minutes() const {
    return static_cast<int>(ticks_ / TicksPerMinute % 60);
}
int TimeSpan::Seconds() const {
    return static_cast<int>(ticks_ / TicksPerSecond % 60);
}
int TimeSpan::Milliseconds() const {
    return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
}

// The Total getters express the whole duration in one unit: 36 hours are 1.5 here, while Days
// gives 1. They multiply by a reciprocal, so the last bits can differ from those of a plain
// division.
double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerDay);
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerHour);
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerMinute);
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerSecond);
}
double TimeSpan::TotalMilliseconds() const {
    return static_cast<double>(ticks_) * (1.0 / TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
    // The lowest tick count has no positive counterpart, so negating it would overflow.
    if (ticks_ == INT64_MIN)
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN)
        throw OverflowException(
            "Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    int64_t r;
    // The builtin reports overflow instead of leaving it undefined, and the wrapped result is then
    // discarded.
    if (__builtin_add_overflow(ticks_, other.ticks_, &r))
        throw OverflowException(kOverflowText);
    return TimeSpan(r);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    int64_t r;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &r))
        throw OverflowException(kOverflowText);
    return TimeSpan(r);
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    int64_t ticks = 0;
    switch (ParseSpan(text, ticks)) {
        case ParseStatus::Ok:
            return TimeSpan(ticks);
        case ParseStatus::Overflow:
            throw OverflowException("The TimeSpan string '" + std::string(text) +
                                    "' could not be parsed because at least one of the numeric "
                                    "components is out of range or contains too many digits.");
        // Leaves the switch for the throw below, which also gives the function an end on every
        // path.
        case ParseStatus::Format:
            break;
    }
    throw FormatException("String '" + std::string(text) +
                          "' was not recognized as a valid TimeSpan.");
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    int64_t ticks = 0;
    // Both kinds of failure look alike to the caller, and the result keeps its previous value.
    if (ParseSpan(text, ticks) != ParseStatus::Ok)
        return false;
    result = TimeSpan(ticks);
    return true;
}

std::string TimeSpan::ToString() const {
    return ToString("c");
}

// Only the exact one-letter names and the empty string select a fixed layout, and these print the
// sign themselves. Other text is a custom pattern, so "h" alone prints just the hours.
std::string TimeSpan::ToString(std::string_view format) const {
    Parts p = Split(ticks_);
    std::string out;
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (p.negative)
            out += '-';
        // Days and fraction appear only when they are not zero, the fraction with all seven
        // digits: 1.5 seconds prints as "00:00:01.5000000".
        if (p.days != 0) {
            out += std::to_string(p.days);
            out += '.';
        }
        AppendPadded(out, p.hours, 2);
        out += ':';
        AppendPadded(out, p.minutes, 2);
        out += ':';
        AppendPadded(out, p.seconds, 2);
        if (p.fraction != 0) {
            out += '.';
            AppendPadded(out, p.fraction, 7);
        }
        return out;
    }
    // The short layout leaves the hours unpadded and trims the fraction: 1.5 seconds prints as
    // "0:00:01.5".
    if (format == "g") {
        if (p.negative)
            out += '-';
        if (p.days != 0) {
            out += std::to_string(p.days);
            out += ':';
        }
        out += std::to_string(p.hours);
        out += ':';
        AppendPadded(out, p.minutes, 2);
        out += ':';
        AppendPadded(out, p.seconds, 2);
        if (p.fraction != 0) {
            out += '.';
            out += FractionDigits(p.fraction, 7, true);
        }
        return out;
    }
    // The long layout prints every part even when zero, so 1.5 seconds gives "0:00:00:01.5000000".
    if (format == "G") {
        if (p.negative)
            out += '-';
        out += std::to_string(p.days);
        out += ':';
        AppendPadded(out, p.hours, 2);
        out += ':';
        AppendPadded(out, p.minutes, 2);
        out += ':';
        AppendPadded(out, p.seconds, 2);
        out += '.';
        AppendPadded(out, p.fraction, 7);
        return out;
    }
    return FormatCustom(p, format);
}

// The operators go through the named methods and so throw on overflow as those do.
TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return a.Add(b);
}
TimeSpan operator-(TimeSpan a, TimeSpan b) {
    return a.Subtract(b);
}
TimeSpan operator-(TimeSpan a) {
    return a.Negate();
}

}  // namespace platform
