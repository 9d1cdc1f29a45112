// A routine wait: resumes the routine after `Count` fixed steps have run (0: no wait).
#pragma once

#include "platform/engine/Routine.h"

namespace platform {

struct WaitFixedSteps {
    explicit WaitFixedSteps(int count) : Count(count) {}
    bool await_ready() const noexcept { return Count <= 0; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

    int Count;  // fixed steps to let pass
};

}  // namespace platform
