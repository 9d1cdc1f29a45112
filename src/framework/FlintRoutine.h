// FlintRoutine: a frame-stepped routine that FlintCoroutineManager wraps. Its body hands each step back
// with co_yield and the wrapping routine carries it out:
//
//   FlintRoutine ShowReward(std::shared_ptr<WaitForAnimation> anim) {
//       co_yield nullptr;                           // go on at the next frame
//       co_yield platform::WaitForSeconds{0.5f};    // any engine wait keeps its meaning
//       co_yield anim;                              // held until the step is finished or cancelled
//   }
//
// A yielded wait or step object must outlive the yield (a temporary in the co_yield expression does;
// a shared_ptr step is kept). co_await is not available in the body: yield instead.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/FlintCoroutine.h"
#include "platform/engine/Routine.h"

namespace Flint {

// What a routine may await: a wait object or a task.
template <class W>
concept EngineWait = requires(W& w) {
    w.await_ready();
}
|| requires(W& w) {
    w.operator co_await();
};

class FlintRoutine {
public:
    // One yielded value.
    class Step {
    public:
        enum class Kind { NextFrame, Flint, Wait };

        Kind GetKind() const { return kind_; }
        // The held step, for Kind::Flint.
        const std::shared_ptr<FlintCoroutine>& Coroutine() const { return coroutine_; }
        // A routine that carries out the yielded wait, for Kind::Wait; valid until the next advance.
        platform::Routine MakeWait() const { return make_(wait_); }

    private:
        friend class FlintRoutine;
        Kind kind_ = Kind::NextFrame;
        std::shared_ptr<FlintCoroutine> coroutine_;
        void* wait_ = nullptr;
        platform::Routine (*make_)(void*) = nullptr;
    };

    class promise_type {
    public:
        FlintRoutine get_return_object() { return FlintRoutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error_ = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) noexcept {
            current_ = Step{};
            return {};
        }
        std::suspend_always yield_value(std::shared_ptr<FlintCoroutine> step) noexcept {
            current_ = Step{};
            if (step) {
                current_.kind_ = Step::Kind::Flint;
                current_.coroutine_ = std::move(step);
            }
            return {};
        }
        template <class C>
        requires std::is_base_of_v<FlintCoroutine, C> std::suspend_always yield_value(
            std::shared_ptr<C> step)
        noexcept { return yield_value(std::shared_ptr<FlintCoroutine>(std::move(step))); }
        // A step object that the caller keeps alive.
        std::suspend_always yield_value(FlintCoroutine& step) noexcept {
            return yield_value(std::shared_ptr<FlintCoroutine>(std::shared_ptr<void>(), &step));
        }
        // A nested engine routine: run to its end.
        std::suspend_always yield_value(platform::Routine&& routine) noexcept {
            nested_ = std::move(routine);
            current_ = Step{};
            current_.kind_ = Step::Kind::Wait;
            current_.wait_ = &nested_;
            current_.make_ = [](void* p) { return std::move(*static_cast<platform::Routine*>(p)); };
            return {};
        }
        template <class W>
        requires(EngineWait<std::remove_cvref_t<W>> &&
                 !std::is_base_of_v<FlintCoroutine, std::remove_cvref_t<W>>) std::suspend_always
            yield_value(W&& wait)
        noexcept {
            using Wait = std::remove_cvref_t<W>;
            current_ = Step{};
            current_.kind_ = Step::Kind::Wait;
            current_.wait_ = const_cast<Wait*>(&wait);
            current_.make_ = [](void* p) { return AwaitOne(static_cast<Wait*>(p)); };
            return {};
        }

        // The body hands its waits back instead of awaiting them.
        template <class U>
        void await_transform(U&&) = delete;

    private:
        friend class FlintRoutine;
        template <class Wait>
        static platform::Routine AwaitOne(Wait* wait) {
            co_await *wait;
        }

        Step current_;
        platform::Routine nested_;
        std::exception_ptr error_;
    };
    using Handle = std::coroutine_handle<promise_type>;

    FlintRoutine() = default;  // absent: the wrapping routine ends at once
    FlintRoutine(FlintRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    FlintRoutine& operator=(FlintRoutine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    FlintRoutine(const FlintRoutine&) = delete;
    FlintRoutine& operator=(const FlintRoutine&) = delete;
    ~FlintRoutine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Runs the body to its next yield; false when it has ended. Rethrows an error of the body.
    bool MoveNext() {
        if (!handle_ || handle_.done())
            return false;
        handle_.resume();
        if (auto error = std::exchange(handle_.promise().error_, nullptr))
            std::rethrow_exception(error);
        return !handle_.done();
    }
    // The value of the latest yield.
    const Step& Current() const { return handle_.promise().current_; }

private:
    explicit FlintRoutine(Handle handle) : handle_(handle) {}
    void Destroy() noexcept {
        if (handle_)
            std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

}  // namespace Flint
