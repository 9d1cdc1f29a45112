// A routine wait: Resumes the routine in the routine pass of the next frame.
#pragma once

#include "platform/engine/Routine.h"

namespace platform {

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace platform
