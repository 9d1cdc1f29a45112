#pragma once

// Owns a cancellation token and cancels it when disposed (once; thread-safe).

#include <memory>

#include "platform/rx/CancellationToken.h"
#include "platform/rx/Disposable.h"

namespace platform::rx {

class CancellationDisposable {
public:
    CancellationDisposable();

    CancellationToken Token() const;
    void Dispose();
    bool IsDisposed() const;
    Disposable AsDisposable() const;

private:
    std::shared_ptr<CancellationToken::State> state_;
};

}  // namespace platform::rx
