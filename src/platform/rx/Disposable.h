#pragma once

// A handle that ends something (a subscription, a timer, a group) when disposed.
// Copies share one state; disposing is idempotent and thread-safe. Dropping the last
// handle does not dispose: subscriptions live until disposed or completed.

#include <atomic>
#include <functional>
#include <memory>

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace platform::rx {

class CompositeDisposable;

class Disposable {
public:
    // Shared state of a disposable; subscription sinks derive from it to save an allocation.
    class State {
    public:
        virtual ~State() = default;
        bool Dispose();  // runs DisposeCore once; true for the call that did
        bool IsDisposed() const noexcept { return disposed_.load(std::memory_order_acquire); }

    protected:
        virtual void DisposeCore() = 0;

    private:
        std::atomic<bool> disposed_{false};  // set by the first Dispose
    };

    Disposable() noexcept = default;  // empty: already disposed, disposing does nothing
    explicit Disposable(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}

    static Disposable Create(std::function<void()> onDispose);  // runs onDispose once
    static Disposable Empty() noexcept { return {}; }
    static Disposable Disposed();  // a fresh state that reports disposed

    void Dispose() const;
    bool IsDisposed() const noexcept { return !state_ || state_->IsDisposed(); }

    // Ties this handle to a group: disposed when the group is cleared or disposed.
    const Disposable& AddTo(CompositeDisposable& group) const;
    // Ties this handle to the lifetime of a scene object: disposed when it is destroyed
    // (through its DestroyTrigger component). Defined in DestroyTrigger.cpp.
    const Disposable& AddTo(Component* component) const;
    const Disposable& AddTo(GameObject* gameObject) const;

    friend bool operator==(const Disposable& a, const Disposable& b) noexcept {
        return a.state_ == b.state_;
    }
    const std::shared_ptr<State>& GetState() const noexcept { return state_; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform::rx
