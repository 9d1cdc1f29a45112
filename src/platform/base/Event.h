// A multicast event: handlers run in subscription order with the event's arguments, and removal
// during firing is safe (see HandlerList).
#pragma once

#include "platform/base/HandlerList.h"

namespace platform {

// An exception from a handler propagates to the caller of Invoke; the handlers after it are not
// called.
template <class... Args>
class Event : public HandlerList<void(Args...)> {
public:
    void Invoke(const Args&... args) const {
        this->VisitLive([&](const auto& entry) { entry.handler(args...); });
    }
};

}  // namespace platform
