#pragma once

// Where errors end that no subscriber handles (a subscription without an error handler,
// or a handler that itself throws). They are logged, never thrown back into the publisher.
// Tests may install a handler to see them; the default writes to the engine log.

#include <exception>
#include <functional>

namespace platform::rx {

using UnhandledErrorHandler = std::function<void(std::exception_ptr)>;

void ReportUnhandledError(std::exception_ptr error) noexcept;
// Returns the previous handler; an empty handler restores the default.
UnhandledErrorHandler SetUnhandledErrorHandler(UnhandledErrorHandler handler);

}  // namespace platform::rx
