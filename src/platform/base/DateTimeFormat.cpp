// Text forms of DateTime: custom and standard patterns in the invariant culture, and RFC 3339.
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/DeviceTimeZone.h"
#include "platform/base/FormatException.h"

namespace platform {

namespace {

// Indexed by the DayOfWeek value, so Sunday must stay first.
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbrev[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed by Month() - 1, as is the abbreviated table.
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr const char* kMonthAbbrev[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

[[noreturn]] void BadFormat() {
    throw FormatException("Input string was not in a correct format.");
}

// width is a minimum number of digits and does not count the sign: -5 with width 2 gives "-05".
// Longer numbers are never cut, so 2024 with width 3 stays "2024".
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0)
        out += '-';
    if (static_cast<int>(digits.size()) < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// Length of the run of equal characters starting at pos, at least 1. pos must lie inside f.
// FormatCustom uses the result both to choose a form and to step past the run.
int RepeatCount(std::string_view f, size_t pos) {
    size_t n = 1;
    while (pos + n < f.size() && f[pos + n] == f[pos])
        ++n;
    return static_cast<int>(n);
}

// Quoted literal starting at pos (the quote); appends its content and returns the length consumed.
size_t AppendQuoted(std::string& out, std::string_view f, size_t pos) {
    char quote = f[pos];
    size_t i = pos + 1;
    while (i < f.size()) {
        char c = f[i];
        if (c == quote)
            return i - pos + 1;
        // A backslash copies the next character as it is, even the closing quote; with nothing
        // after it the pattern is rejected.
        if (c == '\\') {
            if (i + 1 >= f.size())
                BadFormat();
            out += f[i + 1];
            i += 2;
            continue;
        }
        out += c;
        ++i;
    }
    throw FormatException("Cannot find a matching quote character for the character '" +
                          std::string(1, quote) + "'.");
}

// The sign is written first and the digits come from the absolute value. An offset of 5 hours 30
// minutes is 330 minutes and gives "+5", "+05" or "+05:30" for token lengths 1, 2 and 3 or more;
// the two short forms drop the minutes. Zero takes a plus sign.
void AppendOffset(std::string& out, int64_t offsetTicks, int tokenLen) {
    out += offsetTicks < 0 ? '-' : '+';
    int64_t minutesTotal =
        (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    int64_t hours = minutesTotal / 60, minutes = minutesTotal % 60;
    if (tokenLen <= 1) {
        out += std::to_string(hours);
    } else {
        AppendPadded(out, hours, 2);
        if (tokenLen >= 3) {
            out += ':';
            AppendPadded(out, minutes, 2);
        }
    }
}

// The zone lookup takes UTC ticks, so the value is converted first. An Unspecified value is
// therefore treated as local time.
int64_t OffsetOf(const DateTime& d) {
    if (d.Kind() == DateTimeKind::Utc)
        return 0;
    return DeviceTimeZone::UtcOffsetTicks(d.ToUniversalTime().Ticks());
}

// Walks the pattern once. Each case must set n to the number of pattern characters it used,
// because the step at the bottom of the loop advances by it.
std::string FormatCustom(const DateTime& d, std::string_view f) {
    std::string out;
    size_t i = 0;
    while (i < f.size()) {
        char ch = f[i];
        int n;
        switch (ch) {
            // The whole run writes the era once. The text can be fixed because the calendar starts
            // at year 1.
            case 'g':
                n = RepeatCount(f, i);
                out += "A.D.";
                break;
            case 'h': {
                n = RepeatCount(f, i);
                int h = d.Hour() % 12;
                // Midnight and noon both leave remainder 0 and are shown as 12, while 13 becomes
                // 1.
                if (h == 0)
                    h = 12;
                AppendPadded(out, h, n >= 2 ? 2 : 1);
                break;
            }
            case 'H':
                n = RepeatCount(f, i);
                AppendPadded(out, d.Hour(), n >= 2 ? 2 : 1);
                break;
            case 'm':
                n = RepeatCount(f, i);
                AppendPadded(out, d.Minute(), n >= 2 ? 2 : 1);
                break;
            case 's':
                n = RepeatCount(f, i);
                AppendPadded(out, d.Second(), n >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                n = RepeatCount(f, i);
                // Ticks resolve seven decimal places, so a longer run has no digits to show.
                if (n > 7)
                    BadFormat();
                std::string digits;
                // Padding to seven digits before cutting keeps leading zeros: 50,000 ticks become
                // "0050000", and "fff" gives "005". The cut truncates, so 0.9999999 s shows as
                // "999" and never carries into the seconds.
                AppendPadded(digits, d.Ticks() % TimeSpan::TicksPerSecond, 7);
                digits.resize(n);
                // Trailing zeros go after the cut: 0.12 s under "FFF" is "120" and ends as "12".
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0')
                        digits.pop_back();
                    // An empty "F" part takes its leading decimal point with it.
                    if (digits.empty() && !out.empty() && out.back() == '.')
                        out.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                n = RepeatCount(f, i);
                if (n == 1) {
                    out += d.Hour() < 12 ? 'A' : 'P';
                } else {
                    out += d.Hour() < 12 ? "AM" : "PM";
                }
                break;
            case 'd':
                n = RepeatCount(f, i);
                // One or two letters give the number, three the short name, four or more the full
                // name. The month case follows the same rule.
                if (n <= 2) {
                    AppendPadded(out, d.Day(), n);
                } else {
                    int dow = static_cast<int>(d.DayOfWeek());
                    out += n == 3 ? kDayAbbrev[dow] : kDayNames[dow];
                }
                break;
            case 'M':
                n = RepeatCount(f, i);
                if (n <= 2) {
                    AppendPadded(out, d.Month(), n);
                } else {
                    out += n == 3 ? kMonthAbbrev[d.Month() - 1] : kMonthNames[d.Month() - 1];
                }
                break;
            case 'y': {
                n = RepeatCount(f, i);
                int year = d.Year();
                // Short forms keep the last two digits: 2005 is "5" for "y" and "05" for "yy".
                // Longer runs pad the full year to at least the run's length.
                if (n <= 2) {
                    AppendPadded(out, year % 100, n);
                } else {
                    AppendPadded(out, year, n);
                }
                break;
            }
            case 'z':
                n = RepeatCount(f, i);
                AppendOffset(out, OffsetOf(d), n);
                break;
            // Not counted as a run, so each K writes its own suffix. Local values get the long
            // offset form, and Unspecified ones write nothing.
            case 'K':
                n = 1;
                if (d.Kind() == DateTimeKind::Utc) {
                    out += 'Z';
                } else if (d.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, OffsetOf(d), 3);
                }
                break;
            case ':':
            case '/':
                n = 1;
                out += ch;
                break;
            case '\'':
            case '"':
                n = static_cast<int>(AppendQuoted(out, f, i));
                break;
            case '%':
                // "%x" is the one-letter custom pattern x.
                if (i + 1 >= f.size() || f[i + 1] == '%')
                    BadFormat();
                // Only the percent sign is consumed; the next pass formats the letter after it.
                // The extra character also keeps ToString from reading a single letter as a
                // standard form: "d" is the whole date, "%d" just the day number.
                n = 1;
                break;
            case '\\':
                if (i + 1 >= f.size())
                    BadFormat();
                out += f[i + 1];
                n = 2;
                break;
            default:
                n = 1;
                out += ch;
                break;
        }
        i += n;
    }
    return out;
}

// Custom pattern behind each standard letter, or an empty view for an unknown one, which ToString
// turns into a FormatException. The views refer to string literals, so they stay valid after the
// return.
std::string_view StandardPattern(char c) {
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'M':
        case 'm':
            return "MMMM dd";
        case 'O':
        case 'o':
            // Seven f's write every tick digit and K records the kind, so this form loses no
            // precision.
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'R':
        case 'r':
            // GMT is quoted fixed text and does not depend on the value's kind; ToString has to
            // pass in a value already converted to UTC.
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'Y':
        case 'y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

}  // namespace

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty())
        return ToString("G");
    // Length alone decides: a single character is looked up as a standard form, and anything
    // longer is a custom pattern.
    if (format.size() == 1) {
        std::string_view pattern = StandardPattern(format[0]);
        if (pattern.empty())
            BadFormat();
        DateTime value = *this;
        // r and U show the UTC instant.
        if (format[0] == 'r' || format[0] == 'R' || format[0] == 'U')
            value = ToUniversalTime();
        return FormatCustom(value, pattern);
    }
    return FormatCustom(*this, format);
}

std::string DateTime::ToRfc3339() const {
    int64_t seconds;
    int32_t nanos;
    // ToTimestamp keeps nanos non-negative by borrowing a second, so even before 1970 they are the
    // fraction of the second that the UTC text below shows.
    ToTimestamp(seconds, nanos);
    DateTime utc = ToUniversalTime();
    std::string out = FormatCustom(utc, "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
    if (nanos != 0) {
        std::string digits;
        AppendPadded(digits, nanos, 9);
        // Uses the shortest of three, six or nine digits that loses nothing: 500,000,000 gives
        // "500", 123,456,000 gives "123456", and 123,456,700 keeps all nine. Whole seconds have no
        // fraction at all.
        if (nanos % 1'000'000 == 0) {
            digits.resize(3);
        } else if (nanos % 1'000 == 0) {
            digits.resize(6);
        }
        out += '.';
        out += digits;
    }
    out += 'Z';
    return out;
}

}  // namespace platform
