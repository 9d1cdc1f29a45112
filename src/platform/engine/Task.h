// An asynchronous method's result (C++20 coroutine returning Task<T> or Task<void>): the body starts at
// once (eager); co_await inside it or inside a Routine waits for another task, and the awaiting code
// resumes on the main thread (a task completed on another thread posts its continuation through the
// MainThreadDispatcher). An error propagates to every awaiter; a faulted task nobody awaited or read logs
// its error when the last reference to it goes.
#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Routine.h"

namespace platform {

template <class T = void>
class Task;

namespace detail {

// One coroutine waiting on a task: `Resume(Context)` continues it.
struct TaskContinuation {
    void (*Resume)(void* context);
    void* Context;
};

// The shared state of a task: completion flag, error, waiting coroutines. Thread-safe.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // Logs an error nobody observed.
    virtual ~TaskStateBase();

    bool IsCompleted() const { return completed_.load(std::memory_order_acquire); }
    bool IsFaulted() const { return IsCompleted() && error_ != nullptr; }
    // The error (nullptr when none or not completed); counts as observed.
    std::exception_ptr Error() const;

    // Registers a waiting coroutine; false when the task has completed already (go on at once).
    bool TryAddContinuation(TaskContinuation continuation);
    void RemoveContinuation(void* context);

    bool TrySetException(std::exception_ptr error);

    // Completion by the task's own coroutine: the outcome was stored, now publish it.
    void StoreError(std::exception_ptr error) { error_ = std::move(error); }
    void Publish();

protected:
    // Completes under the lock once `store` has written the outcome; false when completed already.
    template <class Store>
    bool TryComplete(Store&& store) {
        {
            std::lock_guard lock(mutex_);
            if (completed_.load(std::memory_order_relaxed)) {
                return false;
            }
            store();
            completed_.store(true, std::memory_order_release);
        }
        Notify();
        return true;
    }
    // Rethrows the error; marks it observed.
    void ThrowIfFaulted() const;

private:
    void Notify();            // resumes waiters here on the main thread, else posts them there
    void RunContinuations();  // main thread

    mutable std::mutex mutex_;
    std::atomic<bool> completed_{false};
    std::exception_ptr error_;                     // written before completed_, read after
    mutable std::atomic<bool> observed_{false};    // someone awaited or read the outcome
    std::vector<TaskContinuation> continuations_;  // guarded by mutex_
};

template <class T>
class TaskState : public TaskStateBase {
public:
    void StoreValue(T value) { value_.emplace(std::move(value)); }
    bool TrySetResult(T value) {
        return TryComplete([&] { value_.emplace(std::move(value)); });
    }
    // The value of a completed task; rethrows its error.
    const T& Value() const {
        ThrowIfFaulted();
        return *value_;
    }
    T TakeForAwaiter() {
        ThrowIfFaulted();
        if constexpr (std::is_copy_constructible_v<T>) {
            return *value_;
        } else {
            return std::move(*value_);
        }
    }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() {
        return TryComplete([] {});
    }
    void Value() const { ThrowIfFaulted(); }
    void TakeForAwaiter() { ThrowIfFaulted(); }
};

// Task frames that are suspended; Engine::Reset destroys the ones still waiting.
void RegisterTaskFrame(std::coroutine_handle<> frame);
void UnregisterTaskFrame(std::coroutine_handle<> frame);

// A routine waiting on a task, and resuming it (defined with the routine scheduler).
void RoutineAwaitsTask(RoutineState* routine, std::coroutine_handle<> frame);
void ResumeRoutineFromTask(RoutineState* routine, std::coroutine_handle<> frame);

// Completes `state` once the loop's real clock has moved `seconds` on.
void ScheduleDelay(double seconds, std::shared_ptr<TaskState<void>> state);

template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    // A waiting coroutine destroyed before the task ends (a stopped routine) unregisters here.
    ~TaskAwaiter() {
        if (registered_) {
            state_->RemoveContinuation(this);
        }
    }

    bool await_ready() const noexcept { return state_->IsCompleted(); }

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) {
        frame_ = frame;
        if constexpr (std::is_same_v<Promise, Routine::promise_type>) {
            routine_ = frame.promise().state;
            RoutineAwaitsTask(routine_, frame);
        }
        registered_ = state_->TryAddContinuation(TaskContinuation{&Resume, this});
        return registered_;
    }

    T await_resume() { return state_->TakeForAwaiter(); }

private:
    static void Resume(void* context) {
        auto* self = static_cast<TaskAwaiter*>(context);
        self->registered_ = false;
        if (self->routine_) {
            ResumeRoutineFromTask(self->routine_, self->frame_);
        } else {
            self->frame_.resume();
        }
    }

    std::shared_ptr<TaskState<T>> state_;
    std::coroutine_handle<> frame_;    // the waiting coroutine
    RoutineState* routine_ = nullptr;  // set when the waiter is a routine
    bool registered_ = false;          // a continuation is pending on state_
};

// The task frame ends: it is destroyed first, then waiters see the outcome.
struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const noexcept {
        auto state = std::move(frame.promise().State);
        UnregisterTaskFrame(frame);
        frame.destroy();
        state->Publish();
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : State(std::make_shared<TaskState<T>>()) {}
    std::suspend_never initial_suspend() noexcept {
        RegisterTaskFrame(std::coroutine_handle<>::from_address(FrameAddress()));
        return {};
    }
    TaskFinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { State->StoreError(std::current_exception()); }

    std::shared_ptr<TaskState<T>> State;  // shared with every Task handle

protected:
    virtual void* FrameAddress() = 0;
    virtual ~TaskPromiseBase() = default;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    void return_value(T value) { this->State->StoreValue(std::move(value)); }

private:
    void* FrameAddress() override {
        return std::coroutine_handle<TaskPromise>::from_promise(*this).address();
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    void return_void() noexcept {}

private:
    void* FrameAddress() override {
        return std::coroutine_handle<TaskPromise>::from_promise(*this).address();
    }
};

}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using StatePtr = std::shared_ptr<detail::TaskState<T>>;

    // An empty task (Valid() false).
    Task() = default;
    explicit Task(StatePtr state) : state_(std::move(state)) {}

    bool Valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    bool IsFaulted() const { return state_ && state_->IsFaulted(); }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !IsFaulted(); }
    // The error of a faulted task, else nullptr.
    std::exception_ptr Exception() const { return state_ ? state_->Error() : nullptr; }

    // The value; rethrows the task's error; std::logic_error while it is still running.
    decltype(auto) Result() const {
        if (!IsCompleted()) {
            throw std::logic_error("Task.Result read before the task completed");
        }
        return state_->Value();
    }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(Shared()); }

    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }

    template <class U = T>
    requires std::is_void_v<U>
    static Task CompletedTask() {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->TrySetResult();
        return Task(std::move(state));
    }

    // Completes after `milliseconds` of the loop's real clock (at once when <= 0).
    template <class U = T>
    requires std::is_void_v<U>
    static Task Delay(int milliseconds);

    const StatePtr& Shared() const {
        if (!state_) {
            throw std::logic_error("awaiting an empty Task");
        }
        return state_;
    }

private:
    StatePtr state_;
};

template <class T>
template <class U>
requires std::is_void_v<U> Task<T> Task<T>::Delay(int milliseconds) {
    auto state = std::make_shared<detail::TaskState<void>>();
    if (milliseconds <= 0) {
        state->TrySetResult();
    } else {
        detail::ScheduleDelay(milliseconds / 1000.0, state);
    }
    return Task(std::move(state));
}

// Completes after `milliseconds` of the loop's real clock (at once when <= 0).
inline Task<void> Delay(int milliseconds) {
    return Task<void>::Delay(milliseconds);
}

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->State);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(this->State);
}

}  // namespace detail

}  // namespace platform
