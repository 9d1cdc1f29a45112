// Raised when checked arithmetic or a checked conversion leaves the range of its result type.
#pragma once

#include <stdexcept>

namespace platform {

class OverflowException : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

}  // namespace platform
