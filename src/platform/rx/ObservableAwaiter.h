#pragma once

// Awaiting streams from routines and tasks. `co_await stream` waits for the stream's first
// value and returns it; an error is rethrown, and completion without a value throws
// SequenceEmptyError. `co_await property` (either kind) waits for the property's next change (its current
// value does not count), so waiting on a flag that is already set must check it first.
// The waiting code resumes on the main thread; a stopped routine ends its subscription.

#include <coroutine>

#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/ReadOnlyReactiveProperty.h"

namespace platform::rx {

template <class T>
class ObservableAwaiter {
public:
    explicit ObservableAwaiter(const Observable<T>& source) : inner_(completion_.Task().Shared()) {
        subscription_ = source.First().Subscribe(
            [c = completion_](const T& v) mutable { c.TrySetResult(v); },
            [c = completion_](std::exception_ptr e) mutable { c.TrySetException(std::move(e)); });
    }
    ObservableAwaiter(const ObservableAwaiter&) = delete;
    ObservableAwaiter& operator=(const ObservableAwaiter&) = delete;
    ~ObservableAwaiter() { subscription_.Dispose(); }

    bool await_ready() const noexcept { return inner_.await_ready(); }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) {
        return inner_.await_suspend(frame);
    }
    T await_resume() { return inner_.await_resume(); }

private:
    TaskCompletionSource<T> completion_;
    platform::detail::TaskAwaiter<T> inner_;
    Disposable subscription_;
};

template <class T>
ObservableAwaiter<T> operator co_await(const Observable<T>& source) {
    return ObservableAwaiter<T>(source);
}

template <class T>
ObservableAwaiter<T> operator co_await(const ReactiveProperty<T>& property) {
    return ObservableAwaiter<T>(property.SkipLatestValueOnSubscribe());
}

template <class T>
ObservableAwaiter<T> operator co_await(const ReadOnlyReactiveProperty<T>& property) {
    return ObservableAwaiter<T>(property.SkipLatestValueOnSubscribe());
}

template <class T>
Task<T> Observable<T>::ToTask() const {
    TaskCompletionSource<T> completion;
    First().Subscribe(
        [completion](const T& v) mutable { completion.TrySetResult(v); },
        [completion](std::exception_ptr e) mutable { completion.TrySetException(std::move(e)); });
    return completion.Task();
}

}  // namespace platform::rx
