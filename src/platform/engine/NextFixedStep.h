// A routine wait: Resumes the routine after the next fixed step's FixedUpdate (the current one when awaited inside it).
#pragma once

#include "platform/engine/Routine.h"

namespace platform {

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace platform
