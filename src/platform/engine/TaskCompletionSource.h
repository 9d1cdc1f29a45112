// Bridges a callback to a Task: the callback (on any thread) sets the result or the error once, and
// whoever awaits Task() resumes on the main thread.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/engine/Task.h"

namespace platform {

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    ::platform::Task<T> Task() const { return ::platform::Task<T>(state_); }

    // Thread-safe. The Try forms answer false when the task completed already; the others throw
    // std::logic_error then.
    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        return state_->TrySetResult(std::move(value));
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool TrySetResult() { return state_->TrySetResult(); }
    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) { Check(TrySetResult(std::move(value))); }
    template <class U = T>
    requires std::is_void_v<U>
    void SetResult() { Check(TrySetResult()); }

    bool TrySetException(std::exception_ptr error) {
        return state_->TrySetException(std::move(error));
    }
    void SetException(std::exception_ptr error) { Check(TrySetException(std::move(error))); }

private:
    static void Check(bool done) {
        if (!done) {
            throw std::logic_error("TaskCompletionSource completed twice");
        }
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace platform
