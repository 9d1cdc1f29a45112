// A routine wait on the real-time clock (time since start-up, deaf to the time scale): resumes in the
// first routine pass of a later frame in which `Seconds` of real time have passed.
#pragma once

#include "platform/engine/Routine.h"

namespace platform {

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

    float Seconds;  // of real time
};

}  // namespace platform
