// Checked conversions between texts and numbers for table readers and boxed values: a text that is
// not a number throws FormatException, a value outside the target type throws OverflowException,
// and floating-point values round to the nearest integer with halves to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Convert {
    static int32_t ToInt32(std::string_view text);
    static int64_t ToInt64(std::string_view text);
    static uint32_t ToUInt32(std::string_view text);
    static uint64_t ToUInt64(std::string_view text);
    static float ToSingle(std::string_view text);
    static double ToDouble(std::string_view text);
    static bool ToBoolean(std::string_view text);
    // Literal texts would otherwise pick the bool and double overloads below.
    static int32_t ToInt32(const char* text) { return ToInt32(std::string_view(text ? text : "")); }
    static int64_t ToInt64(const char* text) { return ToInt64(std::string_view(text ? text : "")); }
    static uint32_t ToUInt32(const char* text) {
        return ToUInt32(std::string_view(text ? text : ""));
    }
    static bool ToBoolean(const char* text) {
        return ToBoolean(std::string_view(text ? text : ""));
    }

    static int32_t ToInt32(double value);
    static int64_t ToInt64(double value);
    static uint32_t ToUInt32(double value);
    static int32_t ToInt32(int64_t value);
    static int32_t ToInt32(uint32_t value);
    static uint32_t ToUInt32(int64_t value);
    static int32_t ToInt32(bool value) { return value ? 1 : 0; }
    static bool ToBoolean(double value) { return value != 0.0; }  // NaN is true
};

}  // namespace platform
