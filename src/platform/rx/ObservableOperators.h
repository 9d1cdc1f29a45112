/*
 * Operators here return a stream whose subscribe function typically wraps the downstream observer
 * in a sink and subscribes that sink to the source with SubscribeRaw. Values and ends then run
 * from the source down through the sinks, while the source's Disposable is returned the other way,
 * to whoever subscribed. Counters, last values and copies of the given functions live per
 * subscription, so two subscribers of one stream do not disturb each other. Flags and counters are
 * plain fields without locks, which is why values must come one at a time.
 */
#pragma once

// The value operators of Observable<T>; included by Observable.h.
// Each subscription builds one small sink per operator; the sink stops after it has passed
// on an end, so a source that keeps publishing to it is ignored.

#include <concepts>
#include <optional>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Errors.h"
#include "platform/rx/Observable.h"

namespace platform::rx {

namespace detail {

// Base of the sinks with one source: T is what comes in, U what goes out. Derived sinks test
// stopped_ before handling a value and send their ends through Fail or Complete, so at most one
// end goes down.
template <class T, class U = T>
class OperatorSink : public IObserver<T> {
public:
    explicit OperatorSink(Observer<U> down) : down_(std::move(down)) {}
    void OnError(std::exception_ptr error) override { Fail(std::move(error)); }
    void OnCompleted() override { Complete(); }

protected:
    void Fail(std::exception_ptr error) {
        if (stopped_)
            return;
        // Set before the call below, so a second end raised from inside the downstream handler is
        // ignored.
        stopped_ = true;
        down_.OnError(std::move(error));
    }
    void Complete() {
        if (stopped_)
            return;
        stopped_ = true;
        down_.OnCompleted();
    }

    bool stopped_ = false;
    Observer<U> down_;
};

// Builds an operator: each subscription makes Sink(down, args...) and subscribes it to source.
template <class T, class U, class Sink, class... Args>
Observable<U> Lift(const Observable<T>& source, Args... args) {
    // Source and arguments are captured by value, so the new stream does not depend on the
    // lifetime of the one it was built from. The sink copies the arguments again, so a function
    // object with state starts from the same state for each subscriber.
    return Observable<U>([source, args...](const Observer<U>& down) {
        return source.SubscribeRaw(Observer<T>(std::make_shared<Sink>(down, args...)));
    });
}

template <class T, class U, class F>
class SelectSink final : public OperatorSink<T, U> {
public:
    SelectSink(Observer<U> down, const F& f) : OperatorSink<T, U>(std::move(down)), f_(f) {}
    void OnNext(const T& value) override {
        if (this->stopped_)
            return;
        // The downstream call is inside the try as well, so an exception that escapes a lower
        // observer also ends this subscription with OnError.
        try {
            this->down_.OnNext(std::invoke(f_, value));
        } catch (...) {
            this->Fail(std::current_exception());
        }
    }

private:
    F f_;
};

template <class T, class F>
class WhereSink final : public OperatorSink<T> {
public:
    WhereSink(Observer<T> down, const F& f) : OperatorSink<T>(std::move(down)), f_(f) {}
    void OnNext(const T& value) override {
        if (this->stopped_)
            return;
        try {
            if (std::invoke(f_, value))
                this->down_.OnNext(value);
        } catch (...) {
            this->Fail(std::current_exception());
        }
    }

private:
    F f_;
};

template <class T>
class DistinctSink final : public OperatorSink<T> {
public:
    explicit DistinctSink(Observer<T> down) : OperatorSink<T>(std::move(down)) {}
    void OnNext(const T& value) override {
        if (this->stopped_)
            return;
        try {
            // An empty last_ lets the first value through, whatever it is. Only neighbours are
            // compared: 1, 1, 2, 1 comes out as 1, 2, 1.
            if (last_ && *last_ == value)
                return;
            // Stored before delivery, so a value published from inside the downstream handler is
            // compared with this one and not with its predecessor.
            last_ = value;
        } catch (...) {
            this->Fail(std::current_exception());
            return;
        }
        this->down_.OnNext(value);
    }

private:
    std::optional<T> last_;
};

template <class T>
class SkipSink final : public OperatorSink<T> {
public:
    SkipSink(Observer<T> down, std::int64_t count)
        : OperatorSink<T>(std::move(down)), left_(count) {}
    void OnNext(const T& value) override {
        if (this->stopped_)
            return;
        // With a count of 2, a and b are swallowed and c is the first to pass; a zero or negative
        // count skips nothing.
        if (left_ > 0) {
            --left_;
            return;
        }
        this->down_.OnNext(value);
    }

private:
    std::int64_t left_;
};

// Needs a count above zero, which Observable::Take ensures. With a count of 2, left_ is 1 after
// the first value and 0 after the second, and completion follows that second value at once instead
// of waiting for a third.
template <class T>
class TakeSink final : public OperatorSink<T> {
public:
    TakeSink(Observer<T> down, std::int64_t count)
        : OperatorSink<T>(std::move(down)), left_(count) {}
    void OnNext(const T& value) override {
        if (this->stopped_)
            return;
        --left_;
        this->down_.OnNext(value);
        if (left_ <= 0)
            this->Complete();
    }

private:
    std::int64_t left_;
};

template <class T, class F>
class FirstSink final : public OperatorSink<T> {
public:
    FirstSink(Observer<T> down, const F& f) : OperatorSink<T>(std::move(down)), f_(f) {}
    void OnNext(const T& value) override {
        if (this->stopped_)
            return;
        try {
            if (!std::invoke(f_, value))
                return;
        } catch (...) {
            this->Fail(std::current_exception());
            return;
        }
        // Delivered outside the try, so only a throwing predicate is turned into an error here.
        this->down_.OnNext(value);
        // Complete is called directly because this class's OnCompleted means that no value matched
        // and would send an error.
        this->Complete();
    }
    // Also reached when the source completes after a match; Fail then returns early because
    // stopped_ is already set.
    void OnCompleted() override { this->Fail(std::make_exception_ptr(SequenceEmptyError())); }

private:
    F f_;
};

// Runs each side effect before passing the signal on. A handler given as nullptr is removed at
// compile time, and onNext may take the value or nothing.
template <class T, class N, class E, class C>
class DoSink final : public OperatorSink<T> {
public:
    DoSink(Observer<T> down, const N& n, const E& e, const C& c)
        : OperatorSink<T>(std::move(down)), n_(n), e_(e), c_(c) {}
    void OnNext(const T& value) override {
        if (this->stopped_)
            return;
        if constexpr (!std::is_same_v<N, std::nullptr_t>) {
            try {
                if constexpr (std::is_invocable_v<N&, const T&>)
                    n_(value);
                else
                    n_();
            } catch (...) {
                // Goes straight down through Fail, so an exception from onNext does not reach this
                // operator's own onError handler.
                this->Fail(std::current_exception());
                return;
            }
        }
        this->down_.OnNext(value);
    }
    void OnError(std::exception_ptr error) override {
        if (this->stopped_)
            return;
        if constexpr (!std::is_same_v<E, std::nullptr_t>) {
            try {
                e_(error);
            } catch (...) {
                // An exception from the handler replaces the original error; downstream receives
                // just the new one.
                error = std::current_exception();
            }
        }
        this->Fail(std::move(error));
    }
    void OnCompleted() override {
        if (this->stopped_)
            return;
        if constexpr (!std::is_same_v<C, std::nullptr_t>) {
            try {
                c_();
            } catch (...) {
                // A throwing completion handler turns the completion into an error.
                this->Fail(std::current_exception());
                return;
            }
        }
        this->Complete();
    }

private:
    N n_;
    E e_;
    C c_;
};

// Shared by the sinks of one merged subscription. With three sources, remaining goes 3, 2, 1, 0
// and only the last completion is passed on, whereas the first error ends the whole at once.
template <class T>
struct MergeState {
    explicit MergeState(Observer<T> d, std::size_t n) : down(std::move(d)), remaining(n) {}
    Observer<T> down;
    std::size_t remaining;  // sources not yet completed
    bool stopped = false;
};

template <class T>
class MergeSink final : public IObserver<T> {
public:
    explicit MergeSink(std::shared_ptr<MergeState<T>> state) : state_(std::move(state)) {}
    void OnNext(const T& value) override {
        if (!state_->stopped)
            state_->down.OnNext(value);
    }
    void OnError(std::exception_ptr error) override {
        if (state_->stopped)
            return;
        state_->stopped = true;
        state_->down.OnError(std::move(error));
    }
    void OnCompleted() override {
        // The counter does not know which source ended, so a source must complete at most once; a
        // second completion would be counted for another source.
        if (state_->stopped || --state_->remaining > 0)
            return;
        state_->stopped = true;
        state_->down.OnCompleted();
    }

private:
    std::shared_ptr<MergeState<T>> state_;
};

template <class T>
Observable<T> MergeAll(std::vector<Observable<T>> sources) {
    return Observable<T>([sources = std::move(sources)](const Observer<T>& down) {
        // Without sources no sink would ever bring the counter to zero, so the end is sent here.
        if (sources.empty()) {
            down.OnCompleted();
            return Disposable{};
        }
        // The counter starts at the full number, so a source that completes while being subscribed
        // cannot end the merge before the later ones are subscribed.
        auto state = std::make_shared<MergeState<T>>(down, sources.size());
        CompositeDisposable group;
        for (const auto& source : sources) {
            // A source can fail during its own subscription; the remaining ones are then not
            // subscribed at all.
            if (state->stopped)
                break;
            group.Add(source.SubscribeRaw(Observer<T>(std::make_shared<MergeSink<T>>(state))));
        }
        return group.AsDisposable();
    });
}

// Ends the main stream (completion) at the first value of the other stream.
struct TakeUntilState {
    bool stopped = false;
};

template <class T>
class TakeUntilSink final : public IObserver<T> {
public:
    TakeUntilSink(Observer<T> down, std::shared_ptr<TakeUntilState> state)
        : down_(std::move(down)), state_(std::move(state)) {}
    void OnNext(const T& value) override {
        if (!state_->stopped)
            down_.OnNext(value);
    }
    void OnError(std::exception_ptr error) override {
        if (state_->stopped)
            return;
        state_->stopped = true;
        down_.OnError(std::move(error));
    }
    void OnCompleted() override {
        if (state_->stopped)
            return;
        state_->stopped = true;
        down_.OnCompleted();
    }

private:
    Observer<T> down_;
    std::shared_ptr<TakeUntilState> state_;
};

template <class T, class U>
class TakeUntilOtherSink final : public IObserver<U> {
public:
    explicit TakeUntilOtherSink(std::shared_ptr<TakeUntilSink<T>> main) : main_(std::move(main)) {}
    // Goes through the main sink, so the shared flag decides between this and the source's own
    // end: the first one wins.
    void OnNext(const U&) override { main_->OnCompleted(); }
    void OnError(std::exception_ptr error) override { main_->OnError(std::move(error)); }
    // Without a value from the other stream there is no reason to stop, so the main stream runs on
    // to its own end.
    void OnCompleted() override {}

private:
    std::shared_ptr<TakeUntilSink<T>> main_;
};

// Serves both as the handle given to the subscriber and as the guard that lets the action run
// once, whether an end or a dispose comes first.
class FinallyState final : public Disposable::State {
public:
    explicit FinallyState(std::function<void()> action) : action_(std::move(action)) {}
    void Run() noexcept;  // once
    Disposable upstream;

protected:
    void DisposeCore() override;

private:
    std::function<void()> action_;
    bool ran_ = false;
};

template <class T>
class FinallySink final : public OperatorSink<T> {
public:
    FinallySink(Observer<T> down, std::shared_ptr<FinallyState> state)
        : OperatorSink<T>(std::move(down)), state_(std::move(state)) {}
    void OnNext(const T& value) override {
        if (!this->stopped_)
            this->down_.OnNext(value);
    }
    void OnError(std::exception_ptr error) override {
        // The end goes down before the action runs, so end handlers below have finished by then.
        // If they dispose the subscription, DisposeCore has already run the action and the Run
        // below does nothing; otherwise that Run is what triggers it.
        this->Fail(std::move(error));
        state_->Run();
    }
    void OnCompleted() override {
        this->Complete();
        state_->Run();
    }

private:
    std::shared_ptr<FinallyState> state_;
};

}  // namespace detail

template <class T>
template <class F>
auto Observable<T>::Select(F selector) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    // The result type is decayed, so a selector that returns a reference still yields a stream of
    // values.
    return detail::Lift<T, U, detail::SelectSink<T, U, F>>(*this, std::move(selector));
}

template <class T>
template <class F>
Observable<T> Observable<T>::Where(F predicate) const {
    return detail::Lift<T, T, detail::WhereSink<T, F>>(*this, std::move(predicate));
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    static_assert(std::equality_comparable<T>, "DistinctUntilChanged needs operator==");
    return detail::Lift<T, T, detail::DistinctSink<T>>(*this);
}

template <class T>
Observable<T> Observable<T>::Skip(std::int64_t count) const {
    return detail::Lift<T, T, detail::SkipSink<T>>(*this, count);
}

template <class T>
Observable<T> Observable<T>::Take(std::int64_t count) const {
    // Handled apart because TakeSink tests its counter after delivering: with a count of 0 it
    // would still let one value through. The source is not subscribed here.
    if (count <= 0) {
        return Observable<T>([](const Observer<T>& down) {
            down.OnCompleted();
            return Disposable{};
        });
    }
    return detail::Lift<T, T, detail::TakeSink<T>>(*this, count);
}

template <class T>
Observable<T> Observable<T>::First() const {
    // Accepts any value, so a source that completes empty gives the same SequenceEmptyError as a
    // predicate that never matches.
    return First([](const T&) { return true; });
}

template <class T>
template <class F>
Observable<T> Observable<T>::First(F predicate) const {
    return detail::Lift<T, T, detail::FirstSink<T, F>>(*this, std::move(predicate));
}

template <class T>
template <class... Os>
Observable<T> Observable<T>::Merge(const Os&... others) const {
    static_assert((std::is_convertible_v<const Os&, Observable<T>> && ...),
                  "Merge takes streams of the same type");
    // Each argument is converted to Observable<T> first. This stream comes first in the list, so
    // values it sends while being subscribed precede those of the others.
    return detail::MergeAll<T>({*this, Observable<T>(others)...});
}

template <class T>
template <class N, class E, class C>
Observable<T> Observable<T>::Do(N onNext, E onError, C onCompleted) const {
    return detail::Lift<T, T, detail::DoSink<T, N, E, C>>(
        *this, std::move(onNext), std::move(onError), std::move(onCompleted));
}

template <class T>
Observable<T> Observable<T>::DoOnSubscribe(std::function<void()> action) const {
    return Observable<T>([source = *this, action = std::move(action)](const Observer<T>& down) {
        try {
            action();
        } catch (...) {
            // A throwing action becomes the stream's error, and the source is never subscribed.
            down.OnError(std::current_exception());
            return Disposable{};
        }
        return source.SubscribeRaw(down);
    });
}

template <class T>
Observable<T> Observable<T>::Finally(std::function<void()> action) const {
    return Observable<T>([source = *this, action](const Observer<T>& down) {
        auto state = std::make_shared<detail::FinallyState>(action);
        // A source that ends inside SubscribeRaw runs the action before upstream is assigned; the
        // later dispose then releases upstream without running the action again.
        state->upstream =
            source.SubscribeRaw(Observer<T>(std::make_shared<detail::FinallySink<T>>(down, state)));
        return Disposable(state);
    });
}

template <class T>
template <class U>
Observable<T> Observable<T>::TakeUntil(const Observable<U>& other) const {
    return Observable<T>([source = *this, other](const Observer<T>& down) {
        auto state = std::make_shared<detail::TakeUntilState>();
        auto main = std::make_shared<detail::TakeUntilSink<T>>(down, state);
        CompositeDisposable group;
        // The other stream is subscribed first: if it sends a value at once, the main stream
        // completes, the check below skips the source, and none of its values get through.
        group.Add(other.SubscribeRaw(
            Observer<U>(std::make_shared<detail::TakeUntilOtherSink<T, U>>(main))));
        if (!state->stopped)
            group.Add(source.SubscribeRaw(Observer<T>(main)));
        return group.AsDisposable();
    });
}

template <class T>
Observable<T> Observable<T>::TakeUntilDestroy(Component* component) const {
    // Destruction arrives as a value of the other stream, so subscribers see a normal completion,
    // not an error. The destroy stream is fetched when the operator is applied, not at each
    // subscription.
    return TakeUntil(detail::OnDestroyObservable(component));
}

template <class T>
Observable<T> Observable<T>::TakeUntilDestroy(GameObject* gameObject) const {
    return TakeUntil(detail::OnDestroyObservable(gameObject));
}

template <class T>
Observable<Unit> Observable<T>::AsUnitObservable() const {
    // Drops the values but keeps their number and timing, as well as the end.
    return Select([](const T&) { return Unit{}; });
}

}  // namespace platform::rx
