// A routine wait: Resumes the routine at the end of the current frame, after LateUpdate (of the next frame when already there).
#pragma once

#include "platform/engine/Routine.h"

namespace platform {

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace platform
