/*
 * Bridges the enable, disable and destroy callbacks to awaitable tasks through one subject. A wait
 * whose condition does not hold yet subscribes to it. SendAndRenew or OnDestroy then settles the
 * task.
 */
#include "framework/EnableAwaiter.h"

#include <exception>
#include <stdexcept>

#include "platform/engine/TaskCompletionSource.h"

namespace Flint {

platform::Task<void> EnableAwaiter::WaitOn(const platform::rx::Subject<bool>& subject) {
    // Try setters are needed because SendAndRenew sends a value and then completion to the same
    // subscriber, and the second finds the task settled.
    platform::TaskCompletionSource<void> done;
    // The value does not matter: any enable or disable ends the wait.
    subject.Subscribe(
        [done](const bool&) mutable { done.TrySetResult(); },
        [done](std::exception_ptr error) mutable { done.TrySetException(std::move(error)); },
        [done]() mutable { done.TrySetResult(); });
    return done.Task();
}

platform::Task<void> EnableAwaiter::WaitForEnable() {
    platform::GameObject* go = cachedGameObject();
    if (go && !go->ActiveInHierarchy())
        return WaitOn(_enableSub);
    return platform::Task<void>::CompletedTask();
}

platform::Task<void> EnableAwaiter::WaitForDisable() {
    platform::GameObject* go = cachedGameObject();
    if (go && go->ActiveInHierarchy())
        return WaitOn(_enableSub);
    return platform::Task<void>::CompletedTask();
}

void EnableAwaiter::SendAndRenew(bool value) {
    _enableSub.OnNext(value);
    _enableSub.OnCompleted();
    // A completed subject sends nothing more, so later waits need a fresh one.
    _enableSub = platform::rx::Subject<bool>();
}

void EnableAwaiter::OnEnable() {
    SendAndRenew(true);
}

void EnableAwaiter::OnDisable() {
    SendAndRenew(false);
}

void EnableAwaiter::OnDestroy() {
    _enableSub.OnError(std::make_exception_ptr(std::runtime_error("GameObject is destroyed!")));
}

}  // namespace Flint
