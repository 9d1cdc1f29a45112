#pragma once

// A hot stream you publish into: OnNext reaches every current subscriber synchronously, in
// subscription order. After OnError or OnCompleted it is stopped for good, and a later
// subscriber receives that end at once. Copies share one subject. A subject belongs to the thread
// that first uses it (SubscriberList); ThreadSafe() makes one that any thread may subscribe to,
// dispose on and publish into, whose subscribers see values on the publishing thread.

#include <memory>

#include "platform/rx/Observable.h"
#include "platform/rx/SubscriberList.h"

namespace platform::rx {

template <class T>
class Subject : public Observable<T> {
public:
    Subject() : Subject(std::make_shared<detail::SubscriberList<T>>()) {}
    static Subject ThreadSafe() {
        return Subject(
            std::make_shared<detail::SubscriberList<T>>(detail::SubscriberListBase::Threads::Any));
    }

    void OnNext(const T& value) const { list_->Publish(value); }
    void OnError(std::exception_ptr error) const { list_->Fail(std::move(error)); }
    void OnCompleted() const { list_->Complete(); }

    bool HasObservers() const { return list_->HasObservers(); }
    bool IsStopped() const { return list_->IsStopped(); }
    const Observable<T>& AsObservable() const { return *this; }
    Observer<T> AsObserver() const;

private:
    explicit Subject(std::shared_ptr<detail::SubscriberList<T>> list)
        : Observable<T>([list](const Observer<T>& o) { return list->Add(o); }),
          list_(std::move(list)) {}

    std::shared_ptr<detail::SubscriberList<T>> list_;
};

namespace detail {

template <class T>
class SubjectObserver final : public IObserver<T> {
public:
    explicit SubjectObserver(Subject<T> subject) : subject_(std::move(subject)) {}
    void OnNext(const T& value) override { subject_.OnNext(value); }
    void OnError(std::exception_ptr error) override { subject_.OnError(std::move(error)); }
    void OnCompleted() override { subject_.OnCompleted(); }

private:
    Subject<T> subject_;
};

}  // namespace detail

template <class T>
Observer<T> Subject<T>::AsObserver() const {
    return Observer<T>(std::make_shared<detail::SubjectObserver<T>>(*this));
}

}  // namespace platform::rx
