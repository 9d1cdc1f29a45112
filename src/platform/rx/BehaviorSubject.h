#pragma once

// A subject with a current value: a new subscriber receives the current value at once, then
// every later value (equal ones included, unlike ReactiveProperty). Copies share one subject.
// The value and its subscribers belong to one thread (see SubscriberList).

#include <memory>

#include "platform/rx/CurrentValue.h"
#include "platform/rx/Observable.h"

namespace platform::rx {

template <class T>
class BehaviorSubject : public Observable<T> {
public:
    explicit BehaviorSubject(T initial)
        : BehaviorSubject(std::make_shared<Core>(std::move(initial))) {}

    const T& Value() const { return core_->value; }
    void OnNext(const T& value) const {
        if (core_->list.IsStopped())
            return;
        core_->value = value;
        core_->list.Publish(core_->value);
    }
    void OnError(std::exception_ptr error) const { core_->list.Fail(std::move(error)); }
    void OnCompleted() const { core_->list.Complete(); }
    bool HasObservers() const { return core_->list.HasObservers(); }

private:
    using Core = detail::CurrentValue<T>;

    explicit BehaviorSubject(std::shared_ptr<Core> core)
        : Observable<T>(Core::SubscribeWithCurrent(core)), core_(std::move(core)) {}

    std::shared_ptr<Core> core_;
};

}  // namespace platform::rx
