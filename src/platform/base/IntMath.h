// Integer arithmetic with the semantics game code expects of 32- and 64-bit integers: checked
// operations that throw OverflowException, wrapping operations done in unsigned arithmetic (never
// signed overflow), saturating and checked float-to-integer conversions, and masked shifts.
#pragma once

#include <cstdint>

namespace platform {

struct IntMath {
    // Checked: throw OverflowException when the exact result does not fit.
    static int32_t CheckedAdd(int32_t a, int32_t b);
    static int32_t CheckedSub(int32_t a, int32_t b);
    static int32_t CheckedMul(int32_t a, int32_t b);
    static int32_t CheckedNeg(int32_t a);
    static int64_t CheckedAdd(int64_t a, int64_t b);
    static int64_t CheckedSub(int64_t a, int64_t b);
    static int64_t CheckedMul(int64_t a, int64_t b);
    static uint32_t CheckedAdd(uint32_t a, uint32_t b);
    static uint32_t CheckedSub(uint32_t a, uint32_t b);

    // Wrapping (two's complement), as unchecked arithmetic does.
    static int32_t WrapAdd(int32_t a, int32_t b);
    static int32_t WrapSub(int32_t a, int32_t b);
    static int32_t WrapMul(int32_t a, int32_t b);
    static int32_t WrapNeg(int32_t a);
    static int64_t WrapAdd(int64_t a, int64_t b);
    static int64_t WrapSub(int64_t a, int64_t b);
    static int64_t WrapMul(int64_t a, int64_t b);

    // Truncate toward zero and saturate at the type's bounds; NaN gives 0.
    static int32_t SaturateToInt32(double value);
    static int64_t SaturateToInt64(double value);
    static uint32_t SaturateToUInt32(double value);
    // Truncate toward zero; throw OverflowException for NaN or out-of-range values (checked casts).
    static int32_t CheckedToInt32(double value);
    static int64_t CheckedToInt64(double value);
    static uint32_t CheckedToUInt32(double value);

    // Shift counts are masked to the operand width: 1 << 65 on 64 bits is 1 << 1.
    static int32_t ShiftLeft(int32_t value, int count);
    static int64_t ShiftLeft(int64_t value, int count);
    static uint32_t ShiftLeft(uint32_t value, int count);
    static uint64_t ShiftLeft(uint64_t value, int count);
    static int32_t ShiftRight(int32_t value, int count);  // arithmetic
    static int64_t ShiftRight(int64_t value, int count);
    static uint32_t ShiftRight(uint32_t value, int count);  // logical
    static uint64_t ShiftRight(uint64_t value, int count);
};

}  // namespace platform
