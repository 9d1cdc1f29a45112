// Base of routine waits with their own test: KeepWaiting is asked at once when awaited, then in every
// frame's routine pass until it answers false. The awaited object must outlive the wait (a temporary in
// the co_await expression does).
#pragma once

#include "platform/engine/Routine.h"

namespace platform {

class CustomWait {
public:
    virtual ~CustomWait() = default;

    // True while the routine must stay suspended.
    virtual bool KeepWaiting() = 0;

    bool await_ready() { return !KeepWaiting(); }
    void await_suspend(Routine::Handle routine) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace platform
