/*
 * Sends an error to the installed handler, or to the engine log when there is none. The handler
 * sits in a function-local static behind a mutex, built on first use.
 */
#include "platform/rx/UnhandledError.h"

#include <mutex>
#include <utility>

namespace platform::rx {

namespace detail {
void LogUnhandledError(std::exception_ptr error) noexcept;  // EngineBinding.cpp
}

namespace {

std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}

UnhandledErrorHandler& Handler() {
    static UnhandledErrorHandler h;
    return h;
}

}  // namespace

void ReportUnhandledError(std::exception_ptr error) noexcept {
    UnhandledErrorHandler handler;
    {
        std::lock_guard lock(HandlerMutex());
        // Copied so that the call below runs unlocked; a handler may then report again or replace
        // itself without deadlocking.
        handler = Handler();
    }
    if (!handler) {
        detail::LogUnhandledError(std::move(error));
        return;
    }
    try {
        handler(std::move(error));
    } catch (...) {
        // Logs what the handler threw; the reported error was already moved into the call.
        detail::LogUnhandledError(std::current_exception());
    }
}

UnhandledErrorHandler SetUnhandledErrorHandler(UnhandledErrorHandler handler) {
    std::lock_guard lock(HandlerMutex());
    return std::exchange(Handler(), std::move(handler));
}

}  // namespace platform::rx
