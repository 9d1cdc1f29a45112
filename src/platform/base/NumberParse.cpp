/*
 * Turns text into numbers in two stages: one checks the grammar, the other fits the value to the
 * requested type. Integers go through a single 64-bit sign-and-magnitude reader and then a signed
 * or unsigned range check. Floating-point text is rewritten into the form std::from_chars takes
 * and converted, and a range error is then sorted into overflow or underflow. The Read overloads
 * say which kind of failure happened, and the numeric TryParse overloads reduce that to a bool. A
 * result is written only on success, and no state is kept between calls.
 */
#include "platform/base/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {

// Covers space and the bytes from tab to carriage return, whatever the locale. Bytes are tested
// one at a time, so a multi-byte blank such as a UTF-8 no-break space is not trimmed.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, through the fixed distance of 32 between 'A' and 'a'; other bytes must
// match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

using Status = NumberParse::Status;

// Sign and magnitude of "[+|-]digits".
Status ReadInteger(std::string_view text, bool& negative, uint64_t& magnitude) {
    std::string_view s = Trim(text);
    negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return Status::BadFormat;
    // Runs before the conversion so that a bad character outranks size: "99999999999999999999x" is
    // BadFormat, while the same digits without the x are OutOfRange. It also rejects a second
    // sign, as in "+-5".
    for (char c : s) {
        if (c < '0' || c > '9')
            return Status::BadFormat;
    }
    auto res = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (res.ec == std::errc::result_out_of_range)
        return Status::OutOfRange;
    return res.ec == std::errc() && res.ptr == s.data() + s.size() ? Status::Ok : Status::BadFormat;
}

template <class T>
Status ParseSigned(std::string_view text, T& result) {
    bool negative;
    uint64_t magnitude;
    Status st = ReadInteger(text, negative, magnitude);
    if (st != Status::Ok)
        return st;
    const uint64_t max = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (negative) {
        // The negative side reaches one further than the positive: for int32_t, max is 2147483647,
        // so "-2147483648" passes and "-2147483649" does not. For int64_t, max + 1 is 2^63, which
        // still fits the unsigned type.
        if (magnitude > max + 1)
            return Status::OutOfRange;
        result = static_cast<T>(0 - magnitude);  // two's complement of the magnitude
    } else {
        if (magnitude > max)
            return Status::OutOfRange;
        result = static_cast<T>(magnitude);
    }
    return Status::Ok;
}

template <class T>
Status ParseUnsigned(std::string_view text, T& result) {
    bool negative;
    uint64_t magnitude;
    Status st = ReadInteger(text, negative, magnitude);
    if (st != Status::Ok)
        return st;
    // A negative number is well formed but out of range, so "-5" gives OutOfRange rather than
    // BadFormat.
    if (negative && magnitude != 0)
        return Status::OutOfRange;  // "-0" is zero
    if (magnitude > std::numeric_limits<T>::max())
        return Status::OutOfRange;
    result = static_cast<T>(magnitude);
    return Status::Ok;
}

// Checks the grammar and builds the plain form from_chars reads ("-123.45e6"). `magnitude`
// estimates the decimal exponent of the value to tell overflow from underflow.
bool NormalizeFloat(std::string_view text, std::string& plain, bool& negative, long& magnitude,
                    bool& special) {
    std::string_view s = Trim(text);
    negative = false;
    special = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Only these two full words are taken; a short "inf" falls through and fails for want of
    // digits. The sign is left out of `plain` here and handed back in `negative`, and `magnitude`
    // is not set.
    if (EqualsIgnoreCase(s, "Infinity") || EqualsIgnoreCase(s, "NaN")) {
        special = true;
        plain = EqualsIgnoreCase(s, "NaN") ? "nan" : "inf";
        return true;
    }
    plain.clear();
    // A leading '+' is dropped because from_chars does not accept one.
    if (negative)
        plain += '-';
    size_t i = 0;
    int digits = 0;
    long leadingPosition =
        0;  // exponent contribution of the zeros after the point before the first nonzero digit
    bool seenNonZero = false;
    long integerDigits = 0;
    // Separators are dropped from `plain`, so "1,234" becomes "1234". Group size is not checked,
    // only that digits stand on both sides: "1,23" reads as 123, while ",5", "5," and "1,,2" fail.
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ',')) {
        if (s[i] == ',') {
            // Group separators only between digits.
            if (digits == 0 || i + 1 >= s.size() || s[i + 1] < '0' || s[i + 1] > '9')
                return false;
        } else {
            plain += s[i];
            ++digits;
            if (s[i] != '0')
                seenNonZero = true;
            if (seenNonZero)
                ++integerDigits;
        }
        ++i;
    }
    // Digits may be absent on one side of the point, as in ".5" or "5."; a lone "." is caught by
    // the digit count below.
    if (i < s.size() && s[i] == '.') {
        plain += '.';
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            if (!seenNonZero) {
                if (s[i] != '0') {
                    seenNonZero = true;
                } else {
                    --leadingPosition;
                }
            }
            plain += s[i];
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return false;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += 'e';
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            plain += s[i++];
        }
        size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Stops the estimate from growing past 999999, so a long run of exponent digits cannot
            // overflow it. The digits themselves are still copied for from_chars.
            if (exponent < 100000)
                exponent = exponent * 10 + (s[i] - '0');
            plain += s[i++];
        }
        if (i == start)
            return false;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != s.size())
        return false;
    // Only the sign of this matters to the caller. "123.45e6" gives 3 + 6 = 9 and "0.00123e-400"
    // gives -2 - 400 = -402. Zero gets -1 so that it can never count as an overflow.
    magnitude = seenNonZero ? (integerDigits > 0 ? integerDigits : leadingPosition) + exponent : -1;
    return true;
}

template <class T>
Status ParseFloating(std::string_view text, T& result) {
    std::string plain;
    bool negative, special;
    long magnitude = 0;
    if (!NormalizeFloat(text, plain, negative, magnitude, special))
        return Status::BadFormat;
    if (special) {
        T v = plain == "nan" ? std::numeric_limits<T>::quiet_NaN()
                             : std::numeric_limits<T>::infinity();
        result = negative && plain == "inf" ? -v : v;
        return Status::Ok;
    }
    T value{};
    auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value,
                               std::chars_format::general);
    // from_chars uses the same error for too large and too small and leaves `value` untouched, so
    // the estimate decides. "1e400" has magnitude 401 and fails; "-1e-400" has -399 and reads as
    // negative zero.
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            return Status::OutOfRange;
        result = negative ? -T(0) : T(0);  // below the smallest subnormal
        return Status::Ok;
    }
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size())
        return Status::BadFormat;
    // Treats an infinity produced by the conversion as overflow; a spelled-out "Infinity" has
    // already returned above.
    if (std::isinf(value))
        return Status::OutOfRange;
    result = value;
    return Status::Ok;
}

}  // namespace

NumberParse::Status NumberParse::Read(std::string_view text, int32_t& result) {
    return ParseSigned(text, result);
}
NumberParse::Status NumberParse::Read(std::string_view text, int64_t& result) {
    return ParseSigned(text, result);
}
NumberParse::Status NumberParse::Read(std::string_view text, uint32_t& result) {
    return ParseUnsigned(text, result);
}
NumberParse::Status NumberParse::Read(std::string_view text, uint64_t& result) {
    return ParseUnsigned(text, result);
}
NumberParse::Status NumberParse::Read(std::string_view text, float& result) {
    return ParseFloating(text, result);
}
NumberParse::Status NumberParse::Read(std::string_view text, double& result) {
    return ParseFloating(text, result);
}

bool NumberParse::TryParse(std::string_view text, int32_t& result) {
    return Read(text, result) == Status::Ok;
}
bool NumberParse::TryParse(std::string_view text, int64_t& result) {
    return Read(text, result) == Status::Ok;
}
bool NumberParse::TryParse(std::string_view text, uint32_t& result) {
    return Read(text, result) == Status::Ok;
}
bool NumberParse::TryParse(std::string_view text, uint64_t& result) {
    return Read(text, result) == Status::Ok;
}
bool NumberParse::TryParse(std::string_view text, float& result) {
    return Read(text, result) == Status::Ok;
}
bool NumberParse::TryParse(std::string_view text, double& result) {
    return Read(text, result) == Status::Ok;
}

// Only the two words are accepted, so "1" and "0" return false and leave `result` as it was.
bool NumberParse::TryParse(std::string_view text, bool& result) {
    std::string_view s = Trim(text);
    if (EqualsIgnoreCase(s, "True")) {
        result = true;
        return true;
    }
    if (EqualsIgnoreCase(s, "False")) {
        result = false;
        return true;
    }
    return false;
}

}  // namespace platform
