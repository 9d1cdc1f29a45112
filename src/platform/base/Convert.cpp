/*
 * Turns texts and wider numbers into the requested type, or throws. Texts go to NumberParse
 * through ParseOrThrow, which maps its status to an exception, though the Boolean form calls
 * TryParse itself. Doubles go through RoundChecked, while integer narrowing compares against the
 * target's limits before the cast. No state is kept between calls.
 */
#include "platform/base/Convert.h"

#include <cmath>
#include <limits>

#include "platform/base/FormatException.h"
#include "platform/base/NumberParse.h"
#include "platform/base/OverflowException.h"

namespace platform {

namespace {

// T selects which value type NumberParse::Read fills. typeName carries its own article ("an
// Int32") because both messages place it mid-sentence. BadFormat leaves the switch and reaches the
// final throw, so no path runs off the end.
template <class T>
T ParseOrThrow(std::string_view text, const char* typeName) {
    T value{};
    switch (NumberParse::Read(text, value)) {
        case NumberParse::Status::Ok:
            return value;
        case NumberParse::Status::OutOfRange:
            throw OverflowException(std::string("Value was either too large or too small for ") +
                                    typeName + ": '" + std::string(text) + "'.");
        case NumberParse::Status::BadFormat:
            break;
    }
    throw FormatException(std::string("Input string was not in a correct format: '") +
                          std::string(text) + "' is not " + typeName + ".");
}

// Rounding comes before the range check, so for int32_t 2147483647.4 is accepted as 2147483647,
// while 2147483647.5 becomes 2147483648 and throws.
template <class T>
T RoundChecked(double value, const char* typeName) {
    // Halves to even, as the conversions of boxed numbers do.
    double r = std::nearbyint(value);
    // One past the maximum, compared with >=. For int64_t the maximum itself has no exact double
    // and becomes 2^63, so a "greater than max" test would let 2^63 through to an undefined cast.
    constexpr double upper = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    constexpr double lower = std::numeric_limits<T>::is_signed ? -upper : 0.0;
    // NaN needs its own test because both comparisons are false for it. Infinities fail the
    // bounds.
    if (std::isnan(r) || r >= upper || r < lower) {
        throw OverflowException(std::string("Value was either too large or too small for ") +
                                typeName + ".");
    }
    return static_cast<T>(r);
}

}  // namespace

int32_t Convert::ToInt32(std::string_view text) {
    return ParseOrThrow<int32_t>(text, "an Int32");
}
int64_t Convert::ToInt64(std::string_view text) {
    return ParseOrThrow<int64_t>(text, "an Int64");
}
uint32_t Convert::ToUInt32(std::string_view text) {
    return ParseOrThrow<uint32_t>(text, "a UInt32");
}
uint64_t Convert::ToUInt64(std::string_view text) {
    return ParseOrThrow<uint64_t>(text, "a UInt64");
}
float Convert::ToSingle(std::string_view text) {
    return ParseOrThrow<float>(text, "a Single");
}
double Convert::ToDouble(std::string_view text) {
    return ParseOrThrow<double>(text, "a Double");
}

bool Convert::ToBoolean(std::string_view text) {
    bool value;
    if (NumberParse::TryParse(text, value))
        return value;
    throw FormatException("String '" + std::string(text) +
                          "' was not recognized as a valid Boolean.");
}

int32_t Convert::ToInt32(double value) {
    return RoundChecked<int32_t>(value, "an Int32");
}
int64_t Convert::ToInt64(double value) {
    return RoundChecked<int64_t>(value, "an Int64");
}
uint32_t Convert::ToUInt32(double value) {
    return RoundChecked<uint32_t>(value, "a UInt32");
}

int32_t Convert::ToInt32(int64_t value) {
    if (value < INT32_MIN || value > INT32_MAX)
        throw OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(value);
}

int32_t Convert::ToInt32(uint32_t value) {
    if (value > static_cast<uint32_t>(INT32_MAX))
        throw OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(value);
}

uint32_t Convert::ToUInt32(int64_t value) {
    // The negative test must precede the cast, which would wrap -1 to 4294967295.
    if (value < 0 || value > UINT32_MAX)
        throw OverflowException("Value was either too large or too small for a UInt32.");
    return static_cast<uint32_t>(value);
}

}  // namespace platform
