// Raised when a text does not have the form a reader or a format string requires
// (a number that does not parse, a broken composite format, an unknown format specifier).
#pragma once

#include <stdexcept>

namespace platform {

class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
