#pragma once

// A stream of values of T: a value type that holds the function subscribing an observer.
// Copies share the function; subscribing twice runs it twice (cold), unless the stream comes
// from a subject or property (hot). Operators are members and return new streams.
//
// Error rules, the same for every stream of this layer:
// - An exception thrown by a function given to an operator (selector, predicate, side
//   effect) ends that subscription with OnError carrying the exception.
// - An exception thrown by a subscriber's own onNext handler ends that subscription and goes
//   to its onError handler; the publisher and the other subscribers are not affected.
// - An error that reaches a subscription without an onError handler, or that an error or
//   completion handler throws, is logged (ReportUnhandledError), never rethrown.
// - After an error or completion the subscription is disposed, and so is what it subscribed to.
// Operators expect values one at a time (the stream contract); move values made on other
// threads to the main thread (ObserveOnMainThread) before combining them.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observer.h"
#include "platform/rx/Scheduler.h"
#include "platform/rx/SinkBase.h"
#include "platform/rx/Unit.h"
#include "platform/rx/UnhandledError.h"

namespace platform {
template <class T>
class Task;
}  // namespace platform

namespace platform::rx {

template <class T>
class Observable;
template <class T>
class ReadOnlyReactiveProperty;

namespace detail {

template <class T>
struct IsObservable : std::false_type {};
template <class T>
struct IsObservable<Observable<T>> : std::true_type {};

template <class T, class N>
std::function<void(const T&)> MakeOnNext(N&& onNext) {
    using D = std::decay_t<N>;
    if constexpr (std::is_same_v<D, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_invocable_v<D&, const T&>) {
        return std::function<void(const T&)>(std::forward<N>(onNext));
    } else {
        static_assert(std::is_invocable_v<D&>, "onNext must take the value, or nothing");
        return [f = D(std::forward<N>(onNext))](const T&) mutable { f(); };
    }
}

template <class E>
std::function<void(std::exception_ptr)> MakeOnError(E&& onError) {
    if constexpr (std::is_same_v<std::decay_t<E>, std::nullptr_t>)
        return {};
    else
        return std::function<void(std::exception_ptr)>(std::forward<E>(onError));
}

template <class C>
std::function<void()> MakeOnCompleted(C&& onCompleted) {
    if constexpr (std::is_same_v<std::decay_t<C>, std::nullptr_t>)
        return {};
    else
        return std::function<void()>(std::forward<C>(onCompleted));
}

// Runs the end handlers of a subscription; a missing or throwing error handler is reported.
void DeliverError(const std::function<void(std::exception_ptr)>& onError,
                  std::exception_ptr error) noexcept;
void DeliverCompleted(const std::function<void()>& onCompleted) noexcept;

// The last link of every subscription made through Subscribe(...).
template <class T>
class TerminalObserver final : public IObserver<T>, public SinkBase {
public:
    TerminalObserver(std::function<void(const T&)> onNext,
                     std::function<void(std::exception_ptr)> onError,
                     std::function<void()> onCompleted)
        : onNext_(std::move(onNext)),
          onError_(std::move(onError)),
          onCompleted_(std::move(onCompleted)) {}

    void OnNext(const T& value) override {
        if (IsStopped())
            return;
        try {
            if (onNext_)
                onNext_(value);
        } catch (...) {
            OnError(std::current_exception());
        }
    }
    void OnError(std::exception_ptr error) override {
        if (!TryStop())
            return;
        DeliverError(onError_, std::move(error));
        Dispose();
    }
    void OnCompleted() override {
        if (!TryStop())
            return;
        DeliverCompleted(onCompleted_);
        Dispose();
    }

private:
    std::function<void(const T&)> onNext_;
    std::function<void(std::exception_ptr)> onError_;
    std::function<void()> onCompleted_;
};

// Signals the destruction of a component's or object's scene object (DestroyTrigger.cpp).
Observable<Unit> OnDestroyObservable(Component* component);
Observable<Unit> OnDestroyObservable(GameObject* gameObject);

}  // namespace detail

template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<Disposable(const Observer<T>&)>;

    Observable() = default;  // never emits
    explicit Observable(SubscribeFunction subscribe)
        : subscribe_(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

    // --- subscribing -------------------------------------------------------------------
    Disposable Subscribe() const { return SubscribeWith({}, {}, {}); }
    Disposable Subscribe(const Observer<T>& observer) const {
        return SubscribeWith([observer](const T& v) { observer.OnNext(v); },
                             [observer](std::exception_ptr e) { observer.OnError(std::move(e)); },
                             [observer] { observer.OnCompleted(); });
    }
    // onNext takes the value (or nothing); onError takes std::exception_ptr; either may be nullptr.
    template <class N, class E = std::nullptr_t, class C = std::nullptr_t>
    requires(!std::is_same_v<std::decay_t<N>, Observer<T>>) Disposable
        Subscribe(N&& onNext, E&& onError = nullptr, C&& onCompleted = nullptr)
    const {
        return SubscribeWith(detail::MakeOnNext<T>(std::forward<N>(onNext)),
                             detail::MakeOnError(std::forward<E>(onError)),
                             detail::MakeOnCompleted(std::forward<C>(onCompleted)));
    }

    // Subscribes without the terminal safety net; for operators that guard their own observer.
    Disposable SubscribeRaw(const Observer<T>& observer) const {
        return subscribe_ ? (*subscribe_)(observer) : Disposable{};
    }

    // --- operators (ObservableOperators.h) -----------------------------------------------
    template <class F>
    auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    template <class F>
    Observable<T> Where(F predicate) const;
    Observable<T> DistinctUntilChanged() const;  // by operator==
    Observable<T> Skip(std::int64_t count) const;
    Observable<T> Take(std::int64_t count) const;
    Observable<T> First() const;  // SequenceEmptyError when the source completes empty
    template <class F>
    Observable<T> First(F predicate) const;
    template <class... Os>
    Observable<T> Merge(const Os&... others) const;
    template <class N, class E = std::nullptr_t, class C = std::nullptr_t>
    Observable<T> Do(N onNext, E onError = nullptr, C onCompleted = nullptr) const;
    Observable<T> DoOnSubscribe(std::function<void()> action) const;
    Observable<T> Finally(
        std::function<void()> action) const;  // after completion, error or dispose
    template <class U>
    Observable<T> TakeUntil(const Observable<U>& other) const;
    Observable<T> TakeUntilDestroy(Component* component) const;
    Observable<T> TakeUntilDestroy(GameObject* gameObject) const;
    Observable<Unit> AsUnitObservable() const;

    // --- time and threads (ObservableTimeOperators.h) -----------------------------------------
    // TimeoutError when no value comes within `seconds` of the subscription or of the last value.
    Observable<T> Timeout(double seconds, Scheduler& scheduler = Scheduler::MainThread()) const;
    // Values and completion arrive `seconds` later; errors at once.
    Observable<T> Delay(double seconds, Scheduler& scheduler = Scheduler::MainThread()) const;
    Observable<T> DelayFrame(std::int64_t frames) const;
    // Values from other threads arrive at the next drain of the main-thread dispatcher, in
    // order; values made on the main thread with nothing queued pass at once.
    Observable<T> ObserveOnMainThread() const;
    // Subscribes on the main thread: at once when called there, else at the next drain.
    Observable<T> SubscribeOnMainThread() const;

    // --- conversions ---------------------------------------------------------------------
    ReadOnlyReactiveProperty<T> ToReadOnlyReactiveProperty() const;  // ReadOnlyReactiveProperty.h
    // The first value as a task (SequenceEmptyError when none comes); ObservableAwaiter.h.
    Task<T> ToTask() const;

private:
    Disposable SubscribeWith(std::function<void(const T&)> onNext,
                             std::function<void(std::exception_ptr)> onError,
                             std::function<void()> onCompleted) const {
        auto sink = std::make_shared<detail::TerminalObserver<T>>(
            std::move(onNext), std::move(onError), std::move(onCompleted));
        Disposable handle(sink);
        try {
            sink->SetUpstream(SubscribeRaw(Observer<T>(sink)));
        } catch (...) {
            sink->OnError(std::current_exception());
        }
        return handle;
    }

    std::shared_ptr<const SubscribeFunction> subscribe_;
};

}  // namespace platform::rx

#include "platform/rx/ObservableOperators.h"
#include "platform/rx/ObservableTimeOperators.h"
