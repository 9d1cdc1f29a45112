#pragma once

// A value that publishes itself: each new subscriber receives the current value at once, then
// every change. Writing a value equal to the current one (ValueEquality) publishes nothing;
// SetValueAndForceNotify publishes anyway. Notification is synchronous inside the setter, in
// subscription order. Dispose completes the subscribers; a later subscriber is completed at
// once. Destroying the property without Dispose leaves its subscribers silent.
// The value and its subscribers belong to the thread that first uses them (normally the main
// thread; see SubscriberList).
//
// Getter/setter form: Value() / SetValue(v). The property is itself an Observable<T>, so every
// operator applies (prop.Skip(1), prop.Select(...)); SkipLatestValueOnSubscribe() gives the
// later-changes-only stream. Awaiting a property (co_await) waits for its next change.

#include <concepts>
#include <memory>

#include "platform/rx/CurrentValue.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ValueEquality.h"

namespace platform::rx {

template <class T>
class ReactiveProperty : public Observable<T> {
public:
    ReactiveProperty() requires std::default_initializable<T> : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : ReactiveProperty(std::make_shared<Core>(std::move(initial))) {}

    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ReactiveProperty(ReactiveProperty&&) noexcept = default;
    ReactiveProperty& operator=(ReactiveProperty&&) noexcept = default;

    const T& Value() const { return core_->value; }

    void SetValue(const T& value) requires std::copy_constructible<T> {
        if (ValueEquality<T>::Equal(core_->value, value))
            return;
        core_->value = value;
        Notify();
    }
    void SetValue(T&& value) {
        if (ValueEquality<T>::Equal(core_->value, value))
            return;
        core_->value = std::move(value);
        Notify();
    }
    void SetValueAndForceNotify(T value) {
        core_->value = std::move(value);
        Notify();
    }

    // Later changes only: the current value is not delivered on subscription.
    Observable<T> SkipLatestValueOnSubscribe() const {
        return Observable<T>([core = core_](const Observer<T>& o) { return core->list.Add(o); });
    }

    void Dispose() { core_->list.Complete(); }
    bool IsDisposed() const { return core_->list.IsStopped(); }
    bool HasObservers() const { return core_->list.HasObservers(); }

private:
    using Core = detail::CurrentValue<T>;

    explicit ReactiveProperty(std::shared_ptr<Core> core)
        : Observable<T>(Core::SubscribeWithCurrent(core)), core_(std::move(core)) {}

    void Notify() {
        if (!core_->list.IsStopped())
            core_->list.Publish(core_->value);
    }

    std::shared_ptr<Core> core_;
};

}  // namespace platform::rx
