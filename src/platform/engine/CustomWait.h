// Base of routine waits with their own test: KeepWaiting is asked at once when awaited, then in every
// frame's routine pass until it answers false. The awaited object must outlive the wait (a temporary in
// the co_await expression does).
#pragma once

#include <coroutine>

namespace platform {

class RoutineState;

class CustomWait {
public:
    virtual ~CustomWait() = default;

    // True while the routine must stay suspended.
    virtual bool KeepWaiting() = 0;

    bool await_ready() { return !KeepWaiting(); }
    // Only routines can wait on it (their promise knows the started routine).
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) noexcept {
        Suspend(routine, routine.promise().state);
    }
    void await_resume() const noexcept {}

private:
    void Suspend(std::coroutine_handle<> frame, RoutineState* state) noexcept;
};

}  // namespace platform
