// Raised when a caller passes an argument that the operation cannot accept.
#pragma once

#include <stdexcept>

namespace platform {

class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace platform
