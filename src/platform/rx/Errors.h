#pragma once

// Errors raised by the reactive layer itself; they travel as std::exception_ptr.

#include <stdexcept>

namespace platform::rx {

// First, or awaiting a stream, met completion before any value.
class SequenceEmptyError : public std::runtime_error {
public:
    SequenceEmptyError() : std::runtime_error("Sequence contains no elements") {}
};

// Timeout: no value within the limit.
class TimeoutError : public std::runtime_error {
public:
    TimeoutError() : std::runtime_error("The operation has timed out") {}
};

// The source of TakeUntilDestroy or a lifetime tie was destroyed while awaited.
class DestroyedError : public std::runtime_error {
public:
    DestroyedError() : std::runtime_error("GameObject is destroyed!") {}
};

}  // namespace platform::rx
