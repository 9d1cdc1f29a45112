// A routine wait: resumes the routine in the routine pass `Count` frames later (0: no wait).
#pragma once

#include "platform/engine/Routine.h"

namespace platform {

struct WaitFrames {
    explicit WaitFrames(int count) : Count(count) {}
    bool await_ready() const noexcept { return Count <= 0; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

    int Count;  // frames to let pass
};

}  // namespace platform
