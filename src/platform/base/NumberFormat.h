// Culture-invariant text forms of numbers with the rules of .NET formatting: standard formats
// (C, D, E, F, G, N, P, R, X with a precision) and custom patterns ("0.#", "###.00", "#,##0", "0%").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Floats keep at most 7 significant digits and doubles 15 before formatting, and the format's own
// rounding takes halves away from zero; a value that rounds to zero loses its minus sign.
class NumberFormat {
public:
    // An empty format is "G". An unknown standard specifier, or D/X for a floating-point value,
    // throws FormatException. NaN and infinities print "NaN", "Infinity", "-Infinity".
    // Percentages print as "n%" and "-n%".
    static std::string Format(int32_t value, std::string_view format = {});
    static std::string Format(int64_t value, std::string_view format = {});
    static std::string Format(uint32_t value, std::string_view format = {});
    static std::string Format(uint64_t value, std::string_view format = {});
    static std::string Format(float value, std::string_view format = {});
    static std::string Format(double value, std::string_view format = {});
};

}  // namespace platform
