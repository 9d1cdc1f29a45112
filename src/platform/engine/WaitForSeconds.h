// A routine wait on the scaled game clock: resumes in the first routine pass of a later frame in which
// `Seconds` of game time have passed; never while the time scale is 0.
#pragma once

#include "platform/engine/Routine.h"

namespace platform {

struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

    float Seconds;  // of scaled game time
};

}  // namespace platform
