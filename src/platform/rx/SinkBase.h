#pragma once

// Base of the final sink of a subscription: it stops once (completion, error or dispose)
// and then disposes what it subscribed to, even when that handle arrives only after the
// source has already finished during the subscribe call.

#include <atomic>
#include <mutex>

#include "platform/rx/Disposable.h"

namespace platform::rx::detail {

class SinkBase : public Disposable::State {
public:
    void SetUpstream(Disposable upstream);
    bool IsStopped() const noexcept { return stopped_.load(std::memory_order_acquire); }

protected:
    bool TryStop() noexcept { return !stopped_.exchange(true, std::memory_order_acq_rel); }
    void DisposeCore() override;

private:
    std::atomic<bool> stopped_{false};  // no more values reach the handlers
    std::mutex mutex_;
    Disposable upstream_;        // the source's subscription
    bool upstreamDone_ = false;  // upstream_ was disposed; a late SetUpstream disposes at once
};

}  // namespace platform::rx::detail
