// CancellationDisposable: a disposable handle that owns a cancellation token and cancels it when disposed.
#pragma once

#include <atomic>
#include <memory>

#include "framework/CancellationToken.h"

namespace Flint {

class CancellationDisposable {
public:
    CancellationDisposable() : state_(std::make_shared<std::atomic<bool>>(false)) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    void Dispose() { state_->store(true, std::memory_order_release); }
    bool IsDisposed() const { return state_->load(std::memory_order_acquire); }

private:
    std::shared_ptr<std::atomic<bool>> state_;  // shared with the tokens it gave out
};

}  // namespace Flint
