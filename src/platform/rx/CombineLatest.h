#pragma once

// Combining the newest values of several streams. Nothing is emitted until every source has
// delivered a value; from then on every value of any source emits the combination, computed
// at once when the sources hold current values (properties). Over an empty list nothing is
// ever emitted (the stream completes at once). Completes when every source has completed, or
// when one completes before its first value; fails at the first error.

#include <cstddef>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"

namespace platform::rx {

namespace detail {

template <class T>
struct CombineListState {
    CombineListState(Observer<std::vector<T>> d, std::size_t n)
        : down(std::move(d)), values(n), missing(n), active(n) {}
    Observer<std::vector<T>> down;
    std::vector<std::optional<T>> values;
    std::size_t missing;  // sources without a value yet
    std::size_t active;   // sources not completed
    bool stopped = false;

    void Next(std::size_t i, const T& v) {
        if (stopped)
            return;
        if (!values[i])
            --missing;
        values[i] = v;
        if (missing > 0)
            return;
        std::vector<T> out;
        out.reserve(values.size());
        for (const auto& slot : values)
            out.push_back(*slot);
        down.OnNext(out);
    }
    void Error(std::exception_ptr e) {
        if (stopped)
            return;
        stopped = true;
        down.OnError(std::move(e));
    }
    void Completed(std::size_t i) {
        if (stopped)
            return;
        if (--active > 0 && values[i])
            return;
        stopped = true;
        down.OnCompleted();
    }
};

template <class T>
class CombineListSink final : public IObserver<T> {
public:
    CombineListSink(std::shared_ptr<CombineListState<T>> s, std::size_t i)
        : state_(std::move(s)), index_(i) {}
    void OnNext(const T& v) override { state_->Next(index_, v); }
    void OnError(std::exception_ptr e) override { state_->Error(std::move(e)); }
    void OnCompleted() override { state_->Completed(index_); }

private:
    std::shared_ptr<CombineListState<T>> state_;
    std::size_t index_;
};

template <class F, class... Ts>
struct CombineState {
    using Result = std::decay_t<std::invoke_result_t<F&, const Ts&...>>;
    CombineState(Observer<Result> d, F fn) : down(std::move(d)), f(std::move(fn)) {}
    Observer<Result> down;
    F f;
    std::tuple<std::optional<Ts>...> values;
    std::size_t missing = sizeof...(Ts);
    std::size_t active = sizeof...(Ts);
    bool stopped = false;

    template <std::size_t I, class V>
    void Next(const V& v) {
        if (stopped)
            return;
        auto& slot = std::get<I>(values);
        if (!slot)
            --missing;
        slot = v;
        if (missing > 0)
            return;
        try {
            down.OnNext(
                std::apply([this](const auto&... s) { return std::invoke(f, *s...); }, values));
        } catch (...) {
            Error(std::current_exception());
        }
    }
    void Error(std::exception_ptr e) {
        if (stopped)
            return;
        stopped = true;
        down.OnError(std::move(e));
    }
    template <std::size_t I>
    void Completed() {
        if (stopped)
            return;
        if (--active > 0 && std::get<I>(values))
            return;
        stopped = true;
        down.OnCompleted();
    }
};

template <std::size_t I, class State, class T>
class CombineSink final : public IObserver<T> {
public:
    explicit CombineSink(std::shared_ptr<State> s) : state_(std::move(s)) {}
    void OnNext(const T& v) override { state_->template Next<I>(v); }
    void OnError(std::exception_ptr e) override { state_->Error(std::move(e)); }
    void OnCompleted() override { state_->template Completed<I>(); }

private:
    std::shared_ptr<State> state_;
};

template <class F, class... Ts, std::size_t... I>
auto CombineLatestN(F f, std::index_sequence<I...>, const Observable<Ts>&... sources) {
    using State = CombineState<F, Ts...>;
    using R = typename State::Result;
    return Observable<R>([f, sources...](const Observer<R>& down) {
        auto state = std::make_shared<State>(down, f);
        CompositeDisposable group;
        (group.Add(sources.SubscribeRaw(
             Observer<Ts>(std::make_shared<CombineSink<I, State, Ts>>(state)))),
         ...);
        return group.AsDisposable();
    });
}

}  // namespace detail

template <class T>
Observable<std::vector<T>> CombineLatest(std::vector<Observable<T>> sources) {
    return Observable<std::vector<T>>(
        [sources = std::move(sources)](const Observer<std::vector<T>>& down) {
            if (sources.empty()) {
                down.OnCompleted();
                return Disposable{};
            }
            auto state = std::make_shared<detail::CombineListState<T>>(down, sources.size());
            CompositeDisposable group;
            for (std::size_t i = 0; i < sources.size() && !state->stopped; ++i) {
                group.Add(sources[i].SubscribeRaw(
                    Observer<T>(std::make_shared<detail::CombineListSink<T>>(state, i))));
            }
            return group.AsDisposable();
        });
}

template <class A, class B, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, F f) {
    return detail::CombineLatestN(std::move(f), std::index_sequence_for<A, B>{}, a, b);
}

template <class A, class B, class C, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, const Observable<C>& c, F f) {
    return detail::CombineLatestN(std::move(f), std::index_sequence_for<A, B, C>{}, a, b, c);
}

// True when every latest value is false (the "all false" of a list of flags); its negation
// is "any of". Over an empty list nothing is emitted.
Observable<bool> CombineLatestAllFalse(std::vector<Observable<bool>> sources);
// True when every latest value is true ("all of").
Observable<bool> CombineLatestAllTrue(std::vector<Observable<bool>> sources);

}  // namespace platform::rx
