// Raised when an argument lies outside the range an operation allows, such as a date-time
// computed beyond the years 1 to 9999 or a random bound below zero.
#pragma once

#include "platform/base/ArgumentException.h"

namespace platform {

class ArgumentOutOfRangeException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};

}  // namespace platform
