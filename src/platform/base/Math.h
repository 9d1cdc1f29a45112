// Double-precision rounding with explicit midpoint rules: Round defaults to halves to even (as the
// game's "rounded" values are), with away-from-zero and the directed modes on request.
#pragma once

namespace platform {

enum class MidpointRounding {
    ToEven = 0,
    AwayFromZero = 1,
    ToZero = 2,
    ToNegativeInfinity = 3,
    ToPositiveInfinity = 4
};

struct Math {
    static double Round(double value);  // halves to even
    static double Round(double value, MidpointRounding mode);
    // Rounds to `digits` decimals (0..15; ArgumentOutOfRangeException otherwise) by scaling with
    // a power of ten; values of 1e16 and more are already whole and come back unchanged.
    static double Round(double value, int digits, MidpointRounding mode = MidpointRounding::ToEven);
    static double Truncate(double value);
    static double Floor(double value);
    static double Ceiling(double value);
    static int Sign(double value);  // std::domain_error for NaN
    // Floor division and the matching modulo (result has b's sign). Division by zero throws
    // std::domain_error, INT_MIN / -1 throws OverflowException.
    static int FloorDiv(int a, int b);
    static int Mod(int a, int b);
};

}  // namespace platform
