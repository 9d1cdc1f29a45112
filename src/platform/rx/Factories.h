#pragma once

// Streams made from nothing but their arguments.

#include <exception>
#include <vector>

#include "platform/rx/Observable.h"

namespace platform::rx {

// Runs `subscribe(observer)` for each subscriber; it returns what ends the subscription.
template <class T, class F>
Observable<T> Create(F subscribe) {
    return Observable<T>(typename Observable<T>::SubscribeFunction(std::move(subscribe)));
}

// One value, then completion, at once.
template <class T>
Observable<std::decay_t<T>> Return(T value) {
    using V = std::decay_t<T>;
    return Observable<V>([value = V(std::move(value))](const Observer<V>& o) {
        o.OnNext(value);
        o.OnCompleted();
        return Disposable{};
    });
}

inline Observable<Unit> ReturnUnit() {
    return Return(Unit{});
}

template <class T>
Observable<T> Empty() {
    return Observable<T>([](const Observer<T>& o) {
        o.OnCompleted();
        return Disposable{};
    });
}

template <class T>
Observable<T> Throw(std::exception_ptr error) {
    return Observable<T>([error](const Observer<T>& o) {
        o.OnError(error);
        return Disposable{};
    });
}

template <class T>
Observable<T> Never() {
    return Observable<T>();
}

// Every value of every source; completes when all have completed, fails at the first error.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return detail::MergeAll<T>(std::move(sources));
}

}  // namespace platform::rx
