// Text readers of DateTime: the configured-time reader and RFC 3339.
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/FormatException.h"

namespace platform {

namespace {

// Forward-only cursor over a text it does not own, so the text must outlive it. A failed read
// leaves i where it stopped, so a caller that wants another reading must restore i itself.
struct Scanner {
    std::string_view s;
    size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    // The '\0' returned at the end lets callers compare without a bounds check; a text may itself
    // hold that character, so AtEnd decides whether input is used up.
    char Peek() const { return i < s.size() ? s[i] : '\0'; }
    static bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    bool SkipWhite() {
        size_t start = i;
        while (i < s.size() && IsWhite(s[i]))
            ++i;
        return i > start;
    }
    bool Accept(char c) {
        if (Peek() != c)
            return false;
        ++i;
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    bool Digits(int minDigits, int maxDigits, int& value, int* count = nullptr) {
        int n = 0;
        value = 0;
        // With at most 7 digits asked for, the value stays at or below 9,999,999 and fits an int.
        while (n < maxDigits && i < s.size() && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (count)
            *count = n;
        // More digits than allowed would silently split a number: refuse.
        if (n == maxDigits && i < s.size() && s[i] >= '0' && s[i] <= '9')
            return false;
        return n >= minDigits;
    }
};

// "H:mm[:ss[.f{1,7}]]" into ticks since midnight.
bool ReadTime(Scanner& sc, int64_t& ticks) {
    // Only s needs a default, because seconds are optional; h and m are both set before they are
    // read.
    int h, m, s = 0;
    if (!sc.Digits(1, 2, h) || !sc.Accept(':') || !sc.Digits(1, 2, m))
        return false;
    int64_t fraction = 0;
    if (sc.Accept(':')) {
        if (!sc.Digits(1, 2, s))
            return false;
        if (sc.Accept('.')) {
            int f, n;
            if (!sc.Digits(1, 7, f, &n))
                return false;
            // The digit count gives the scale: ".25" reads as 25 with n = 2, and five
            // multiplications by ten make 2,500,000 ticks, a quarter of a second.
            fraction = f;
            for (int k = n; k < 7; ++k)
                fraction *= 10;
        }
    }
    if (h > 23 || m > 59 || s > 59)
        return false;
    ticks = h * TimeSpan::TicksPerHour + m * TimeSpan::TicksPerMinute +
            s * TimeSpan::TicksPerSecond + fraction;
    return true;
}

// The order of tests matters: DaysInMonth is asked only about a year and month already in range.
bool ValidDate(int y, int m, int d) {
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DateTime::DaysInMonth(y, m);
}

// Accepts a date, a date with a time, or a time alone, with white space around it. result is
// written only on success.
bool ReadConfiguredTime(std::string_view text, DateTime& result) {
    Scanner sc{text};
    sc.SkipWhite();
    size_t start = sc.i;
    int year, month, day;
    char sep = '\0';
    bool haveDate = false;
    // In "12:30" the four-digit read stops after two digits and fails, so the else branch rewinds
    // to start and the text is read as a time.
    if (sc.Digits(4, 4, year) && (sc.Peek() == '-' || sc.Peek() == '/')) {
        sep = sc.Peek();
        ++sc.i;
        // The second separator must equal the first: "2024-05/06" is refused.
        if (!sc.Digits(1, 2, month) || !sc.Accept(sep) || !sc.Digits(1, 2, day))
            return false;
        if (!ValidDate(year, month, day))
            return false;
        haveDate = true;
    } else {
        sc.i = start;
    }
    int64_t timeTicks = 0;
    if (haveDate) {
        if (sc.Accept('T')) {
            // After 'T' a time is mandatory, whereas white space after the date may simply trail
            // off, which leaves midnight.
            if (!ReadTime(sc, timeTicks))
                return false;
        } else if (sc.SkipWhite() && !sc.AtEnd()) {
            if (!ReadTime(sc, timeTicks))
                return false;
        }
    } else {
        if (!ReadTime(sc, timeTicks))
            return false;
    }
    sc.SkipWhite();
    if (!sc.AtEnd())
        return false;
    // A time alone is placed on the current day, so the same text gives different results on
    // different days.
    int64_t dateTicks = haveDate ? DateTime(year, month, day).Ticks() : DateTime::Today().Ticks();
    result = DateTime(dateTicks + timeTicks, DateTimeKind::Unspecified);
    return true;
}

}  // namespace

bool DateTime::TryParse(std::string_view text, DateTime& result) {
    return ReadConfiguredTime(text, result);
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime result;
    if (!ReadConfiguredTime(text, result))
        throw FormatException("String '" + std::string(text) +
                              "' was not recognized as a valid DateTime.");
    return result;
}

// Stricter than the configured form: fixed digit counts, no surrounding white space, and a
// mandatory zone. The result is converted to UTC, and result stays untouched on failure.
bool DateTime::TryParseRfc3339(std::string_view text, DateTime& result) {
    Scanner sc{text};
    int y, mo, d, h, mi, s;
    if (!sc.Digits(4, 4, y) || !sc.Accept('-') || !sc.Digits(2, 2, mo) || !sc.Accept('-') ||
        !sc.Digits(2, 2, d))
        return false;
    if (!sc.Accept('T') && !sc.Accept('t'))
        return false;
    if (!sc.Digits(2, 2, h) || !sc.Accept(':') || !sc.Digits(2, 2, mi) || !sc.Accept(':') ||
        !sc.Digits(2, 2, s))
        return false;
    if (!ValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59)
        return false;
    int64_t fraction = 0;
    if (sc.Accept('.')) {
        int n = 0;
        int64_t value = 0;
        while (sc.Peek() >= '0' && sc.Peek() <= '9') {
            // Up to nine digits are accepted but only seven accumulate. ".5" gives 5 and is then
            // scaled six times to 5,000,000 ticks.
            if (n < 7)
                value = value * 10 + (sc.Peek() - '0');
            ++n;
            ++sc.i;
        }
        if (n == 0 || n > 9)
            return false;
        for (int k = n; k < 7; ++k)
            value *= 10;
        fraction = value;  // digits past the seventh are below a tick and dropped
    }
    int64_t offset = 0;
    // UTC needs no adjustment, so the branch is empty and offset stays 0.
    if (sc.Accept('Z') || sc.Accept('z')) {
    } else if (sc.Peek() == '+' || sc.Peek() == '-') {
        bool negative = sc.Peek() == '-';
        ++sc.i;
        int oh, om;
        if (!sc.Digits(2, 2, oh) || !sc.Accept(':') || !sc.Digits(2, 2, om) || oh > 23 || om > 59)
            return false;
        offset = oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute;
        if (negative)
            offset = -offset;
    } else {
        return false;
    }
    if (!sc.AtEnd())
        return false;
    // The offset is how far local time runs ahead of UTC, so it is subtracted:
    // 2024-01-01T01:00:00+02:00 becomes 2023-12-31 23:00 UTC.
    int64_t local = DateTime(y, mo, d, h, mi, s).Ticks() + fraction;
    int64_t utc = local - offset;
    // A valid local date can still leave the range once shifted, as 0001-01-01T00:00:00+01:00
    // does.
    if (utc < MinTicks || utc > MaxTicks)
        return false;
    result = DateTime(utc, DateTimeKind::Utc);
    return true;
}

}  // namespace platform
