// A multicast event: handlers run in subscription order with the event's arguments. Removal during
// firing is safe (see HandlerList). An exception from a handler propagates to the caller of
// Invoke and the handlers after it are not called.
#pragma once

#include "platform/base/HandlerList.h"

namespace platform {

template <class... Args>
class Event : public HandlerList<void(Args...)> {
public:
    void Invoke(const Args&... args) const {
        for (const auto& entry : this->Snapshot()) {
            if (entry->alive.load()) entry->handler(args...);
        }
    }
};

} // namespace platform
