// Raised when a value is asked for as a type it does not hold.
#pragma once

#include <stdexcept>

namespace platform {

class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
