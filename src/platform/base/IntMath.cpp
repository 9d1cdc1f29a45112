/*
 * Implements integer operations whose results stay defined at the limits of the type. Checked
 * operations detect overflow through compiler builtins and throw, wrapping ones compute in
 * unsigned arithmetic, and conversions from double go through two shared templates that test the
 * range before casting. No state is kept, so calls are independent of each other.
 */
#include "platform/base/IntMath.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/base/OverflowException.h"

namespace platform {

namespace {

[[noreturn]] void Overflow() {
    throw OverflowException("Arithmetic operation resulted in an overflow.");
}

// Truncation comes before the range test, so 2147483647.9 still converts to the largest int32_t,
// and -0.5 converts to 0 even for an unsigned type.
template <class T>
T CheckedTruncate(double value, const char* typeName) {
    // Exclusive upper bounds written as exact powers of two so the comparison is exact.
    constexpr double upper = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    // For signed types -upper is exactly the minimum, so the minimum itself passes the test.
    constexpr double lower = std::numeric_limits<T>::is_signed ? -upper : 0.0;
    double t = std::trunc(value);
    // NaN needs its own test because it compares false with both bounds. The cast below is
    // undefined for a value out of range, so the throw must come first.
    if (std::isnan(t) || t >= upper || t < lower) {
        throw OverflowException(std::string("Value was either too large or too small for ") +
                                typeName + ".");
    }
    return static_cast<T>(t);
}

template <class T>
T SaturateTruncate(double value) {
    // For int64_t the maximum already rounds up to 2^63 as a double and adding 1.0 leaves it
    // there; for int32_t the sum is 2147483648.
    constexpr double upper = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    constexpr double lower = std::numeric_limits<T>::is_signed ? -upper : 0.0;
    if (std::isnan(value))
        return 0;
    double t = std::trunc(value);
    // Infinities end in these two tests: positive gives the maximum, negative the minimum.
    if (t >= upper)
        return std::numeric_limits<T>::max();
    if (t < lower)
        return std::numeric_limits<T>::min();
    return static_cast<T>(t);
}

}  // namespace

int32_t IntMath::CheckedAdd(int32_t a, int32_t b) {
    int32_t r;
    // The builtin reports whether the exact sum fits; r is returned only if it does.
    if (__builtin_add_overflow(a, b, &r))
        Overflow();
    return r;
}
int32_t IntMath::CheckedSub(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        Overflow();
    return r;
}
int32_t IntMath::CheckedMul(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        Overflow();
    return r;
}
int32_t IntMath::CheckedNeg(int32_t a) {
    // Only the minimum fails: 0 - (-2147483648) is 2147483648, one above the maximum.
    return CheckedSub(0, a);
}
int64_t IntMath::CheckedAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        Overflow();
    return r;
}
int64_t IntMath::CheckedSub(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_sub_overflow(a, b, &r))
        Overflow();
    return r;
}
int64_t IntMath::CheckedMul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        Overflow();
    return r;
}
uint32_t IntMath::CheckedAdd(uint32_t a, uint32_t b) {
    uint32_t r;
    if (__builtin_add_overflow(a, b, &r))
        Overflow();
    return r;
}
uint32_t IntMath::CheckedSub(uint32_t a, uint32_t b) {
    uint32_t r;
    // Any b greater than a throws here: 3 - 5 has no unsigned result.
    if (__builtin_sub_overflow(a, b, &r))
        Overflow();
    return r;
}

int32_t IntMath::WrapAdd(int32_t a, int32_t b) {
    // Unsigned addition is modulo 2^32, so 2147483647 + 1 comes back as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t IntMath::WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t IntMath::WrapMul(int32_t a, int32_t b) {
    // Only the low 32 bits survive: 65536 * 65536 gives 0.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t IntMath::WrapNeg(int32_t a) {
    // The minimum value has no positive counterpart and comes back unchanged.
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}
int64_t IntMath::WrapAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t IntMath::WrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t IntMath::WrapMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

int32_t IntMath::SaturateToInt32(double value) {
    return SaturateTruncate<int32_t>(value);
}
int64_t IntMath::SaturateToInt64(double value) {
    return SaturateTruncate<int64_t>(value);
}
uint32_t IntMath::SaturateToUInt32(double value) {
    return SaturateTruncate<uint32_t>(value);
}
int32_t IntMath::CheckedToInt32(double value) {
    return CheckedTruncate<int32_t>(value, "an Int32");
}
int64_t IntMath::CheckedToInt64(double value) {
    return CheckedTruncate<int64_t>(value, "an Int64");
}
uint32_t IntMath::CheckedToUInt32(double value) {
    return CheckedTruncate<uint32_t>(value, "a UInt32");
}

int32_t IntMath::ShiftLeft(int32_t value, int count) {
    // Shifting by the full width or by a negative count is undefined in C++; the mask keeps counts
    // in 0 to 31, so 33 shifts by 1 and -1 by 31.
    return static_cast<int32_t>(static_cast<uint32_t>(value) << (count & 31));
}
int64_t IntMath::ShiftLeft(int64_t value, int count) {
    return static_cast<int64_t>(static_cast<uint64_t>(value) << (count & 63));
}
uint32_t IntMath::ShiftLeft(uint32_t value, int count) {
    return value << (count & 31);
}
uint64_t IntMath::ShiftLeft(uint64_t value, int count) {
    return value << (count & 63);
}
int32_t IntMath::ShiftRight(int32_t value, int count) {
    // The sign bit is copied in, so -8 >> 1 is -4 and -1 stays -1 for every count.
    return value >> (count & 31);
}
int64_t IntMath::ShiftRight(int64_t value, int count) {
    return value >> (count & 63);
}
uint32_t IntMath::ShiftRight(uint32_t value, int count) {
    // Zeros are shifted in from the left, so 0x80000000 >> 31 is 1.
    return value >> (count & 31);
}
uint64_t IntMath::ShiftRight(uint64_t value, int count) {
    return value >> (count & 63);
}

}  // namespace platform
