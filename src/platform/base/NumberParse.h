// Culture-invariant readers of decimal numbers that report failure instead of throwing, wrapping
// or guessing: integers are "[ws][+|-]digits[ws]", floating-point values also take a decimal
// point, an exponent, ',' group separators in the whole part, and "Infinity"/"NaN".
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

struct NumberParse {
    enum class Status { Ok, BadFormat, OutOfRange };

    // The same readers telling a malformed text from a number outside the type's range.
    static Status Read(std::string_view text, int32_t& result);
    static Status Read(std::string_view text, int64_t& result);
    static Status Read(std::string_view text, uint32_t& result);
    static Status Read(std::string_view text, uint64_t& result);
    static Status Read(std::string_view text, float& result);
    static Status Read(std::string_view text, double& result);

    // Each returns false and leaves `result` unchanged when the text is not a number of the type
    // or lies outside its range (a floating-point value that overflows fails too; one that
    // underflows reads as zero).
    static bool TryParse(std::string_view text, int32_t& result);
    static bool TryParse(std::string_view text, int64_t& result);
    static bool TryParse(std::string_view text, uint32_t& result);
    static bool TryParse(std::string_view text, uint64_t& result);
    static bool TryParse(std::string_view text, float& result);
    static bool TryParse(std::string_view text, double& result);
    // "True"/"False" in any case, blanks around allowed.
    static bool TryParse(std::string_view text, bool& result);
};

}  // namespace platform
