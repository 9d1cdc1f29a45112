/*
 * Formats integers and floating-point values as text, following either a one-letter standard
 * format or a custom digit pattern. Each Format overload goes through FormatInteger or
 * FormatFloating, which turn the value into a NumberBuffer of decimal digits and pick
 * FormatStandard or FormatCustom; integer D and X are finished in FormatInteger itself. Both
 * formatters round their own copy of the buffer with RoundNumber before writing, because the
 * Append helpers only copy digits and pad with zeros. The code keeps no state between calls, and
 * output does not depend on the process locale.
 */
#include "platform/base/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/base/FormatException.h"

namespace platform {

namespace {

// A decimal number as 0.d1d2d3... x 10^scale; digits hold no leading or trailing zeros
// (an empty digit string is zero).
struct NumberBuffer {
    // Stays false for zero, including negative zero, because the From functions return before
    // setting it.
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the first digit: 1234 has digits 1234 and scale 4,
    // while 0.05 has digit 5 and scale -1. Zero keeps scale 0, which the Append helpers rely on.
    int scale = 0;
};

// Significant digits taken from a floating value by default. Cutting at 15 hides binary noise:
// 0.30000000000000004 becomes the single digit 3 and prints as 0.3.
constexpr int kDoublePrecision = 15;
constexpr int kFloatPrecision = 7;

[[noreturn]] void BadSpecifier() {
    throw FormatException("Format specifier was invalid.");
}

// Dropping zeros at the end leaves scale alone, since the digits are a fraction: 1200 becomes 12
// with scale 4.
void TrimTrailingZeros(NumberBuffer& n) {
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    if (n.digits.empty())
        n.scale = 0;
}

NumberBuffer FromUnsigned(uint64_t magnitude, bool negative) {
    NumberBuffer n;
    if (magnitude == 0)
        return n;
    n.negative = negative;
    n.digits = std::to_string(magnitude);
    n.scale = static_cast<int>(n.digits.size());
    TrimTrailingZeros(n);
    return n;
}

NumberBuffer FromInt64(int64_t v) {
    // Subtracting in unsigned arithmetic gives the right magnitude even for the smallest int64,
    // whose negation does not fit the signed type.
    return FromUnsigned(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), v < 0);
}

// The value correctly rounded to `precision` significant digits.
NumberBuffer FromDouble(double v, int precision) {
    NumberBuffer n;
    if (v == 0.0)
        return n;
    n.negative = v < 0;
    // to_chars, unlike printf, ignores the process locale.
    char buf[64];
    // Scientific notation puts one digit before the point, so precision - 1 decimals yield
    // precision significant digits.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                             precision - 1);
    *res.ptr = '\0';
    // The search relies on finite input; text for infinity or NaN has no exponent, which is why
    // FormatFloating answers those first. The terminator written above is needed because to_chars
    // adds none.
    const char* e = std::strchr(buf, 'e');
    for (const char* p = buf; p < e; ++p) {
        if (*p != '.')
            n.digits += *p;
    }
    // Moving the point from after the first digit to before it adds one to the exponent: 1.5e+02
    // gives digits 15 and scale 3.
    n.scale = std::atoi(e + 1) + 1;
    TrimTrailingZeros(n);
    return n;
}

// Shortest digits that read back as the same value.
template <class T>
NumberBuffer FromShortest(T v) {
    NumberBuffer n;
    if (v == 0)
        return n;
    n.negative = v < 0;
    char buf[64];
    // Runs on the original type T, so a float gets the shortest digits that identify it among
    // floats, not the longer ones its double value would need.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string_view text(buf, res.ptr - buf);
    size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            n.digits += text[i];
    }
    n.scale = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    TrimTrailingZeros(n);
    return n;
}

// Keeps `pos` digits, rounding half away from zero on the decimal digits; a result of zero
// loses its sign.
void RoundNumber(NumberBuffer& n, int pos) {
    std::string& d = n.digits;
    int i = 0;
    int len = static_cast<int>(d.size());
    // A negative pos leaves i at 0 and fails the test below, so a value far smaller than the last
    // kept place becomes zero.
    while (i < pos && i < len)
        ++i;
    // Only the first dropped digit decides. Nines before it are cut as the carry moves left: 1996
    // kept to 3 digits becomes 2 with scale still 4, that is 2000.
    if (i == pos && i < len && d[i] >= '5') {
        while (i > 0 && d[i - 1] == '9')
            --i;
        if (i > 0) {
            d[i - 1]++;
        } else {
            // The carry ran past the first digit, so the number gains a place: 996 kept to 2
            // digits becomes 1 with scale 4, that is 1000. With pos 0 the same path turns 0.6 into
            // 1.
            n.scale++;
            d[0] = '1';
            i = 1;
        }
    } else {
        // Rounding down can expose zeros at the new end; removing them keeps the buffer free of
        // trailing zeros, as 1204 cut to 3 digits becomes 12.
        while (i > 0 && d[i - 1] == '0')
            --i;
    }
    if (i <= 0) {
        d.clear();
        n.scale = 0;
        n.negative = false;
        return;
    }
    d.resize(i);
}

char DigitAt(const NumberBuffer& n, size_t& cursor) {
    // Past the end it yields zeros without moving the cursor, which restores the trailing zeros
    // trimmed from the buffer.
    return cursor < n.digits.size() ? n.digits[cursor++] : '0';
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits,
                    bool positiveSign) {
    out += expChar;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (positiveSign) {
        out += '+';
    }
    std::string digits = std::to_string(exponent);
    // minDigits only pads: exponent 5 with a minimum of 3 is written 005, and a longer exponent is
    // kept whole.
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(minDigits - digits.size(), '0');
    out += digits;
}

// Writes neither sign nor rounding; the caller must already have rounded to n.scale + precision
// digits, or the surplus is simply cut off.
void AppendFixed(std::string& out, const NumberBuffer& n, int precision, bool grouping) {
    size_t cursor = 0;
    int digPos = n.scale;
    if (digPos > 0) {
        std::string integral;
        for (int k = 0; k < digPos; ++k)
            integral += DigitAt(n, cursor);
        if (grouping) {
            int len = static_cast<int>(integral.size());
            for (int k = 0; k < len; ++k) {
                out += integral[k];
                // A comma goes wherever the digits still to come form whole groups of three, so
                // 1234567 gets its first one after the 1, with six left.
                int remaining = len - k - 1;
                if (remaining > 0 && remaining % 3 == 0)
                    out += ',';
            }
        } else {
            out += integral;
        }
    } else {
        out += '0';
    }
    if (precision > 0) {
        out += '.';
        // A negative scale counts the zeros between the point and the first digit: 0.05 has scale
        // -1 and gets one zero before the 5. They use up part of the precision.
        if (digPos < 0) {
            int zeros = -digPos < precision ? -digPos : precision;
            out.append(zeros, '0');
            precision -= zeros;
        }
        while (precision-- > 0)
            out += DigitAt(n, cursor);
    }
}

void AppendScientific(std::string& out, const NumberBuffer& n, int precision, char expChar) {
    size_t cursor = 0;
    out += n.digits.empty() ? '0' : DigitAt(n, cursor);
    if (precision > 0) {
        out += '.';
        while (precision-- > 0)
            out += DigitAt(n, cursor);
    }
    // One digit stands before the point here, so the exponent is scale - 1: 1500 has scale 4 and
    // ends in E+003. Zero has no leading digit and takes exponent 0.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

void AppendGeneral(std::string& out, const NumberBuffer& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // Fixed notation reaches down to 0.0001, whose scale is -3; 0.00001 has scale -4 and is
    // written 1E-05. At the top, 1234567 rounded to 3 digits has scale 7 and becomes 1.23E+06.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t cursor = 0;
    if (digPos > 0) {
        do {
            out += DigitAt(n, cursor);
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // The point is written only if digits or leading zeros follow it, so whole numbers end without
    // one.
    if (cursor < n.digits.size() || digPos < 0) {
        out += '.';
        while (digPos < 0) {
            out += '0';
            ++digPos;
        }
        while (cursor < n.digits.size())
            out += n.digits[cursor++];
    }
    if (scientific)
        AppendExponent(out, n.scale - 1, expChar, 2, true);
}

struct Standard {
    char letter = 0;
    // Kept apart from an explicit 0 because F means two decimals and F0 means none.
    int precision = -1;  // -1 when none was given
};

// A standard format is one letter and at most two digits; anything else is a custom pattern.
bool ParseStandard(std::string_view format, Standard& s) {
    if (format.empty()) {
        s.letter = 'G';
        return true;
    }
    char c = format[0];
    // Any ASCII letter is accepted here, so Q2 counts as standard and is rejected later by
    // BadSpecifier. A pattern such as 0.00 fails at once and is treated as custom.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return false;
    if (format.size() > 3)
        return false;
    int p = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9')
            return false;
        p = p * 10 + (format[i] - '0');
    }
    s.letter = c;
    s.precision = format.size() > 1 ? p : -1;
    return true;
}

// Start of the section for positive (0), negative (1) or zero (2) values; an empty or missing
// section falls back to the first.
size_t FindSection(std::string_view f, int section) {
    if (section == 0)
        return 0;
    size_t i = 0;
    while (i < f.size()) {
        char ch = f[i++];
        switch (ch) {
            case '\'':
            case '"':
                // Quoted and escaped characters are stepped over so that a semicolon inside them
                // does not end a section; an unclosed quote swallows the rest of the pattern.
                while (i < f.size() && f[i++] != ch) {
                }
                break;
            case '\\':
                if (i < f.size())
                    ++i;
                break;
            case ';':
                // Counts separators down to the wanted section. In 0;(0);- section 1 starts at
                // index 2 and section 2 at index 6.
                if (--section != 0)
                    break;
                if (i < f.size() && f[i] != ';')
                    return i;
                return 0;
            default:
                break;
        }
    }
    return 0;
}

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030 in UTF-8

bool IsPerMille(std::string_view f, size_t i) {
    return f.substr(i, kPerMille.size()) == kPerMille;
}

// Works in two passes over the chosen section. The first only counts placeholders and notes
// scaling, because rounding and leading digits depend on the whole pattern; the second writes the
// text. Both must recognise quotes, escapes and exponents in the same way, or the counts would not
// match what is written.
std::string FormatCustom(NumberBuffer n, std::string_view f) {
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
    bool scientific, thousandSeps;
    size_t section = FindSection(f, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    // Runs again only when rounding leaves zero and the pattern has a separate zero section: 0.01
    // with 0.0;-0.0;zero ends up as the word zero. The second round finds no digits and so leaves
    // the loop.
    while (true) {
        // Positions are counted in placeholders from the left. For #,##0.00# the scan ends with
        // digitCount 7, decimalPos 4, firstDigit 3 (placeholders before the first 0) and lastDigit
        // 6 (placeholders up to and including the last 0).
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t i = section;
        while (i < f.size() && f[i] != ';') {
            char ch = f[i++];
            switch (ch) {
                case '#':
                    digitCount++;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF)
                        firstDigit = digitCount;
                    digitCount++;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0)
                        decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Adjacent commas are counted together, since their meaning depends on
                            // whether the point follows. A comma at a new position shows that the
                            // earlier one stood between digits and so asks for grouping.
                            if (thousandPos == digitCount) {
                                thousandCount++;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (i < f.size() && f[i++] != ch) {
                    }
                    break;
                case '\\':
                    if (i < f.size())
                        ++i;
                    break;
                case 'E':
                case 'e':
                    // E starts an exponent only when a zero follows, directly or after a sign;
                    // otherwise it is ordinary text.
                    if ((i < f.size() && f[i] == '0') ||
                        (i + 1 < f.size() && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0')) {
                        ++i;
                        while (i < f.size() && f[i] == '0')
                            ++i;
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(f, i - 1)) {
                        scaleAdjust += 3;
                        i += kPerMille.size() - 1;
                    }
                    break;
            }
        }
        if (decimalPos < 0)
            decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point, or at the end of the integer placeholders, divide
            // by 1000 each: 12345678 with 0,, loses 6 from its scale and prints 12.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            // Number of significant digits to keep. In scientific form every placeholder holds
            // one; otherwise it is the integer digits plus the decimal placeholders, so 12.345
            // with 0.00 keeps 2 + 3 - 1 = 4 and becomes 12.35.
            int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos);
            if (n.digits.empty()) {
                size_t zeroSection = FindSection(f, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // Both limits now become distances from the decimal point, positive to its left and negative
    // to its right, to compare with digPos. For #,##0.00# they become 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        // Positive when the number has more integer digits than the pattern has places, negative
        // when leading places have no digit to show.
        adjust = n.scale - decimalPos;
    }

    // Remaining integer-digit counts after which a group separator follows (3, 6, 9, ...).
    std::string out;
    int nextSeparator = 0;
    if (thousandSeps) {
        nextSeparator = ((digPos - 1) / 3) * 3;
    }
    auto afterDigit = [&](int remainingAfter) {
        if (thousandSeps && nextSeparator > 0 && remainingAfter == nextSeparator) {
            out += ',';
            nextSeparator -= 3;
        }
    };
    // A separate negative section supplies its own marking, so -5 with 0;(0) prints (5); the sign
    // is added only when the first section is in use.
    if (n.negative && section == 0)
        out += '-';

    bool decimalWritten = false;
    size_t cursor = 0;
    size_t i = section;
    while (i < f.size() && f[i] != ';') {
        char ch = f[i++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Surplus integer digits are written ahead of the first placeholder so that none is
            // lost: 1234 with the pattern 0 writes 123 here and the 4 through the placeholder.
            while (adjust > 0) {
                out += DigitAt(n, cursor);
                afterDigit(digPos - 1);
                digPos--;
                adjust--;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                // The place lies before the first digit of the number. It shows 0 from the first 0
                // placeholder onwards and nothing before that, so 5 with #00 prints 05.
                if (adjust < 0) {
                    adjust++;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros continue only as far as the last 0
                    // placeholder: 1.5 with 0.00# prints 1.50.
                    c = cursor < n.digits.size() ? n.digits[cursor++]
                        : digPos > lastDigit     ? '0'
                                                 : '\0';
                }
                if (c != '\0') {
                    out += c;
                    afterDigit(digPos - 1);
                }
                digPos--;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten)
                    break;
                // The point needs something after it, either a required zero or a remaining digit,
                // so with 0.## the value 3 prints as 3 and 3.5 as 3.5.
                if (lastDigit < 0 || (decimalPos < digitCount && cursor < n.digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (i < f.size() && f[i] != ch)
                    out += f[i++];
                if (i < f.size())
                    ++i;
                break;
            case '\\':
                if (i < f.size())
                    out += f[i++];
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int zeros = 0;
                if (scientific) {
                    if (i < f.size() && f[i] == '0') {
                        zeros++;
                    } else if (i + 1 < f.size() && f[i] == '+' && f[i + 1] == '0') {
                        positiveSign = true;
                    } else if (i + 1 < f.size() && f[i] == '-' && f[i + 1] == '0') {
                    } else {
                        out += ch;
                        break;
                    }
                    // Skips the sign, or the first zero, which was already counted above.
                    ++i;
                    while (i < f.size() && f[i] == '0') {
                        ++i;
                        zeros++;
                    }
                    if (zeros > 10)
                        zeros = 10;
                    // The exponent makes up for the digits placed before the point: 1234 has scale
                    // 4, giving 1.23E+3 with 0.00E+0 and 12.3E+2 with 00.0E+0.
                    int exponent = n.digits.empty() ? 0 : n.scale - decimalPos;
                    AppendExponent(out, exponent, ch, zeros, positiveSign);
                    // Only the first exponent is filled in; a later E in the section is copied as
                    // text.
                    scientific = false;
                } else {
                    out += ch;
                    if (i < f.size() && (f[i] == '+' || f[i] == '-'))
                        out += f[i++];
                    while (i < f.size() && f[i] == '0')
                        out += f[i++];
                }
                break;
            }
            default:
                if (IsPerMille(f, i - 1)) {
                    out += kPerMille;
                    i += kPerMille.size() - 1;
                } else {
                    out += ch;
                }
                break;
        }
    }
    return out;
}

std::string FormatStandard(NumberBuffer n, const Standard& s, int defaultGeneralDigits,
                           bool integral) {
    std::string out;
    char upper = static_cast<char>(s.letter >= 'a' ? s.letter - 32 : s.letter);
    switch (upper) {
        case 'F':
        case 'N': {
            int precision = s.precision >= 0 ? s.precision : 2;
            // Rounding comes before the sign test because a result of zero drops its sign: -0.001
            // with F2 prints 0.00, not -0.00.
            RoundNumber(n, n.scale + precision);
            if (n.negative)
                out += '-';
            AppendFixed(out, n, precision, upper == 'N');
            return out;
        }
        case 'P': {
            int precision = s.precision >= 0 ? s.precision : 2;
            // Raising the scale by 2 multiplies by 100. Zero is left out so that its scale stays
            // 0.
            if (!n.digits.empty())
                n.scale += 2;
            RoundNumber(n, n.scale + precision);
            if (n.negative)
                out += '-';
            AppendFixed(out, n, precision, true);
            out += '%';
            return out;
        }
        case 'C': {
            int precision = s.precision >= 0 ? s.precision : 2;
            RoundNumber(n, n.scale + precision);
            std::string body = "\xC2\xA4";  // the invariant currency sign
            AppendFixed(body, n, precision, true);
            return n.negative ? "(" + body + ")" : body;
        }
        case 'E': {
            int precision = s.precision >= 0 ? s.precision : 6;
            // Precision counts the decimals, and the digit before the point makes one more.
            RoundNumber(n, precision + 1);
            if (n.negative)
                out += '-';
            AppendScientific(out, n, precision, s.letter == 'e' ? 'e' : 'E');
            return out;
        }
        case 'G': {
            // G0 is treated like plain G, since keeping no significant digits would turn every
            // value into zero.
            int digits = s.precision > 0 ? s.precision : defaultGeneralDigits;
            RoundNumber(n, digits);
            if (n.negative)
                out += '-';
            // The limit of 1000 is beyond any integer's length, so integers without a precision
            // are never written with an exponent.
            AppendGeneral(out, n, integral && s.precision <= 0 ? 1000 : digits,
                          s.letter == 'g' ? 'e' : 'E');
            return out;
        }
        default:
            BadSpecifier();
    }
}

std::string FormatInteger(int64_t signedValue, uint64_t bits, int bitWidth, bool isSigned,
                          std::string_view format) {
    Standard s;
    NumberBuffer n = isSigned ? FromInt64(signedValue) : FromUnsigned(bits, false);
    if (!ParseStandard(format, s))
        return FormatCustom(n, format);
    char upper = static_cast<char>(s.letter >= 'a' ? s.letter - 32 : s.letter);
    if (upper == 'D') {
        std::string digits = n.digits.empty() ? "0" : n.digits;
        // Puts back the trailing zeros trimmed from the buffer: 1200 is held as 12 with scale 4.
        // The precision below counts digits without the sign, so -5 with D3 prints -005.
        if (static_cast<int>(digits.size()) < n.scale)
            digits.append(n.scale - digits.size(), '0');
        std::string out = n.negative ? "-" : "";
        if (s.precision > static_cast<int>(digits.size()))
            out.append(s.precision - digits.size(), '0');
        return out + digits;
    }
    if (upper == 'X') {
        // A negative int32 arrives sign-extended to 64 bits; the mask keeps its own 32, so -1
        // prints as FFFFFFFF.
        uint64_t v = bitWidth == 32 ? (bits & 0xFFFFFFFFu) : bits;
        char buf[32];
        std::snprintf(buf, sizeof buf, s.letter == 'x' ? "%llx" : "%llX",
                      static_cast<unsigned long long>(v));
        std::string digits = buf;
        if (s.precision > static_cast<int>(digits.size()))
            digits.insert(0, s.precision - digits.size(), '0');
        return digits;
    }
    if (upper == 'R')
        return FormatStandard(n, Standard{'G', -1}, 1000, true);
    // The longest uint32 has 10 digits and the longest uint64 has 20, so plain G does not round an
    // integer.
    return FormatStandard(n, s, bitWidth == 32 ? 10 : 20, true);
}

template <class T>
std::string FormatFloating(T value, std::string_view format, int precision, int widePrecision) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    Standard s;
    if (!ParseStandard(format, s))
        return FormatCustom(FromDouble(value, precision), format);
    char upper = static_cast<char>(s.letter >= 'a' ? s.letter - 32 : s.letter);
    // The limit of 1000 exceeds what FromShortest can produce, so rounding leaves those digits
    // untouched.
    if (upper == 'R')
        return FormatStandard(FromShortest(value), Standard{'G', -1}, 1000, false);
    // D and X apply to integers only. Other unsupported letters are rejected in FormatStandard.
    if (upper == 'D' || upper == 'X')
        BadSpecifier();
    int digits = precision;
    // E counts decimals after the first digit, so for a double E14 still fits 15 significant
    // digits while E15 needs a sixteenth and switches to the wide precision.
    if (upper == 'E' && s.precision > precision - 1)
        digits = widePrecision;
    if (upper == 'G' && s.precision > precision)
        digits = widePrecision;
    return FormatStandard(FromDouble(value, digits), s, precision, false);
}

}  // namespace

std::string NumberFormat::Format(int32_t value, std::string_view format) {
    return FormatInteger(value, static_cast<uint64_t>(static_cast<int64_t>(value)), 32, true,
                         format);
}

std::string NumberFormat::Format(int64_t value, std::string_view format) {
    return FormatInteger(value, static_cast<uint64_t>(value), 64, true, format);
}

std::string NumberFormat::Format(uint32_t value, std::string_view format) {
    // The signed argument is unused for unsigned values; digits come from bits alone.
    return FormatInteger(0, value, 32, false, format);
}

std::string NumberFormat::Format(uint64_t value, std::string_view format) {
    return FormatInteger(0, value, 64, false, format);
}

std::string NumberFormat::Format(float value, std::string_view format) {
    // Nine significant digits are enough to tell any two floats apart, as 17 are for doubles, so
    // explicit wide requests can show the exact value held.
    return FormatFloating(value, format, kFloatPrecision, 9);
}

std::string NumberFormat::Format(double value, std::string_view format) {
    return FormatFloating(value, format, kDoublePrecision, 17);
}

}  // namespace platform
