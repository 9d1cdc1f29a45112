/*
 * Rounds doubles under a chosen midpoint rule and provides floored integer division with its
 * matching remainder. Rounding to digits scales by a power of ten, rounds to a whole number and
 * scales back. The integer functions share one check for divisors that have no valid result.
 */
#include "platform/base/Math.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/OverflowException.h"

namespace platform {

namespace {

constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The default floating-point environment rounds to nearest, halves to even; nothing here changes it.
double RoundToEven(double value) {
    // So 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

void CheckDivision(int a, int b) {
    if (b == 0)
        throw std::domain_error("Attempted to divide by zero.");
    // The quotient would be 2147483648, which an int cannot hold.
    if (a == INT_MIN && b == -1)
        throw OverflowException("Arithmetic operation resulted in an overflow.");
}

}  // namespace

double Math::Round(double value) {
    return RoundToEven(value);
}

double Math::Round(double value, MidpointRounding mode) {
    switch (mode) {
        case MidpointRounding::ToEven:
            return RoundToEven(value);
        case MidpointRounding::AwayFromZero:
            return std::round(value);
        case MidpointRounding::ToZero:
            return std::trunc(value);
        case MidpointRounding::ToNegativeInfinity:
            return std::floor(value);
        case MidpointRounding::ToPositiveInfinity:
            return std::ceil(value);
    }
    throw std::invalid_argument("Unknown midpoint rounding mode.");
}

double Math::Round(double value, int digits, MidpointRounding mode) {
    if (digits < 0 || digits > 15)
        throw ArgumentOutOfRangeException("Rounding digits must be between 0 and 15, inclusive.");
    // Doubles of this size have no fractional part left to round. The negated comparison also
    // sends NaN back unchanged.
    if (!(std::fabs(value) < 1e16))
        return value;
    double power10 = kPowersOfTen[digits];
    double scaled = value * power10;
    if (mode == MidpointRounding::AwayFromZero) {
        double whole;
        double fraction = std::modf(scaled, &whole);
        // For 1.25 and one digit, scaled is 12.5: whole 12 moves to 13 and the result is 1.3. With
        // -1.25 it moves to -13.
        if (std::fabs(fraction) >= 0.5)
            whole += fraction > 0 ? 1.0 : -1.0;
        scaled = whole;
    } else {
        scaled = Round(scaled, mode);
    }
    return scaled / power10;
}

double Math::Truncate(double value) {
    return std::trunc(value);
}
double Math::Floor(double value) {
    return std::floor(value);
}
double Math::Ceiling(double value) {
    return std::ceil(value);
}

int Math::Sign(double value) {
    if (std::isnan(value))
        throw std::domain_error("Function does not accept floating point Not-a-Number values.");
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

int Math::FloorDiv(int a, int b) {
    CheckDivision(a, b);
    int q = a / b;
    // Division truncates, so an inexact negative quotient is one too high: -7 / 2 gives -3 and
    // becomes -4.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int Math::Mod(int a, int b) {
    // Every int is a multiple of -1. Answering early keeps the minimum value from reaching the
    // overflow throw.
    if (b == -1)
        return 0;
    CheckDivision(a, b);
    int r = a % b;
    // The result takes the sign of b: -7 and 3 give -1, then 2; 7 and -3 give 1, then -2.
    if (r != 0 && ((r < 0) != (b < 0)))
        r += b;
    return r;
}

}  // namespace platform
