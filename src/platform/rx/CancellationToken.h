#pragma once

// A cancellation flag to hand out: reads whether its CancellationDisposable was disposed and
// signals the moment. Copies share the flag; a default token is never cancelled.

#include <memory>

#include "platform/rx/Observable.h"

namespace platform::rx {

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Unit, then completion, when cancelled (at once when it already is); never for None().
    Observable<Unit> WhenCancelled() const;

    struct State;

private:
    friend class CancellationDisposable;
    explicit CancellationToken(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

}  // namespace platform::rx
