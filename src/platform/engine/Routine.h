// The return type of a frame-stepped routine, a C++20 coroutine the engine resumes as its waits are met:
//
//   Routine Countdown(int& left) { while (left > 0) { --left; co_await WaitForSeconds{1}; } }
//
// A Routine does nothing until started on a host (RoutineHost::StartCoroutine), which runs it at once up
// to its first wait, or awaited from another routine (`co_await Child()`, which runs the child to its end
// and rethrows its error). Waits: NextFrame, WaitFrames, EndOfFrame, NextFixedStep, WaitFixedSteps,
// WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile, any CustomWait, a Task<T>.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

class RoutineState;

class Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Ends a nested routine by resuming its parent; a started root stays at its final point for the
    // engine to collect.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    class promise_type {
    public:
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        RoutineState* state = nullptr;         // the started routine this frame runs in
        std::coroutine_handle<> continuation;  // the awaiting parent of a nested routine
        std::exception_ptr error;              // what ended it, handed to the parent or logged
    };

    // Awaiting a routine from a routine: the child runs at once in the parent's place.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) {
                std::rethrow_exception(child.promise().error);
            }
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

    // Hands the coroutine frame over (to the engine's scheduler).
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Destroy() noexcept {
        if (handle_) {
            std::exchange(handle_, {}).destroy();
        }
    }

    Handle handle_;  // owned until released or awaited to its end
};

}  // namespace platform

#include "platform/engine/CustomWait.h"
#include "platform/engine/EndOfFrame.h"
#include "platform/engine/NextFixedStep.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/WaitFixedSteps.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitForSecondsRealtime.h"
#include "platform/engine/WaitFrames.h"
#include "platform/engine/WaitUntil.h"
#include "platform/engine/WaitWhile.h"
