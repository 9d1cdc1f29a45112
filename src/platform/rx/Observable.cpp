/*
 * Runs end handlers and Finally actions, and hands whatever they throw to ReportUnhandledError,
 * because an exception leaving these noexcept functions would terminate the process.
 */
#include "platform/rx/Observable.h"

#include <utility>

namespace platform::rx::detail {

void DeliverError(const std::function<void(std::exception_ptr)>& onError,
                  std::exception_ptr error) noexcept {
    if (!onError) {
        ReportUnhandledError(std::move(error));
        return;
    }
    try {
        onError(std::move(error));
    } catch (...) {
        ReportUnhandledError(std::current_exception());
    }
}

void DeliverCompleted(const std::function<void()>& onCompleted) noexcept {
    if (!onCompleted)
        return;
    try {
        onCompleted();
    } catch (...) {
        ReportUnhandledError(std::current_exception());
    }
}

void FinallyState::Run() noexcept {
    if (ran_)
        return;
    // Set before the action runs, so an action that disposes its own subscription does not start
    // itself again.
    ran_ = true;
    auto action = std::exchange(action_, nullptr);
    try {
        if (action)
            action();
    } catch (...) {
        ReportUnhandledError(std::current_exception());
    }
}

void FinallyState::DisposeCore() {
    std::exchange(upstream, {}).Dispose();  // the upstream's observer holds this state
    Run();
}

}  // namespace platform::rx::detail
