/*
 * Settles under one mutex whether the upstream handle or the disposal comes first: DisposeCore
 * takes a stored handle out, and a handle that arrives after it is disposed by SetUpstream.
 */
#include "platform/rx/SinkBase.h"

#include <utility>

namespace platform::rx::detail {

void SinkBase::SetUpstream(Disposable upstream) {
    {
        std::lock_guard lock(mutex_);
        if (!upstreamDone_) {
            upstream_ = std::move(upstream);
            return;
        }
    }
    upstream.Dispose();
}

void SinkBase::DisposeCore() {
    TryStop();
    Disposable upstream;
    {
        std::lock_guard lock(mutex_);
        upstreamDone_ = true;
        upstream = std::exchange(upstream_, {});
    }
    // Runs unlocked, since disposing the source may call back into this sink and mutex_ is not
    // recursive.
    upstream.Dispose();
}

}  // namespace platform::rx::detail
