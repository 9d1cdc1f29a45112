// CancellationToken: tells routines and waits whether the flow that owns them has been cancelled.
// A default token is never cancelled; tokens made by a CancellationDisposable turn cancelled when it
// is disposed. Copies share one state.
#pragma once

#include <atomic>
#include <memory>

namespace Flint {

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state_ && state_->load(std::memory_order_acquire); }
    // False for None: nothing can cancel it.
    bool CanBeCanceled() const { return static_cast<bool>(state_); }

private:
    friend class CancellationDisposable;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> state) : state_(std::move(state)) {}

    std::shared_ptr<std::atomic<bool>> state_;  // set once cancelled
};

}  // namespace Flint
