/*
 * Wraps each source in a sink built afresh for every subscription: the sink receives the source's
 * signals and passes them downstream at once under a time limit, after a delay, or through a queue
 * drained on the main thread. Scheduled and posted callbacks hold the sink by shared_ptr, so it
 * outlives the subscribe call that made it. The subscriber gets back a group joining the source
 * subscription with the sink's own handle. SubscribeOnMainThread needs no sink, as it moves only
 * the act of subscribing. Schedulers are captured by reference and must outlive the streams.
 */
#pragma once

// The time and thread operators of Observable<T>; included by Observable.h.

#include <deque>
#include <mutex>
#include <optional>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Errors.h"
#include "platform/rx/MainThread.h"
#include "platform/rx/Observable.h"
#include "platform/rx/SerialDisposable.h"

namespace platform::rx {

namespace detail {

// Values may come from any thread (a socket's heartbeat), the limit fires on the main thread.
template <class T>
class TimeoutSink final : public IObserver<T>, public std::enable_shared_from_this<TimeoutSink<T>> {
public:
    TimeoutSink(Observer<T> down, Scheduler& scheduler, double seconds)
        : down_(std::move(down)), scheduler_(scheduler), seconds_(seconds) {}

    // Starts the limit for one generation and puts its timer in timer_. Fire compares the number:
    // once a third value has made generation_ 3, a timer carrying 2 does nothing.
    void Arm(std::uint64_t generation) {
        timer_.SetDisposable(scheduler_.Schedule(
            seconds_, [self = this->shared_from_this(), generation] { self->Fire(generation); }));
    }
    void OnNext(const T& value) override {
        std::uint64_t generation;
        {
            std::lock_guard lock(mutex_);
            if (stopped_)
                return;
            // Bumped before the value goes out, so a limit that expires during the delivery is
            // already stale.
            generation = ++generation_;
        }
        // Called without the lock, because the downstream may call back into this sink and
        // std::mutex is not recursive. Arm follows the delivery, so the time spent in it does not
        // count against the next value.
        down_.OnNext(value);
        Arm(generation);
    }
    void OnError(std::exception_ptr error) override {
        if (Stop())
            down_.OnError(std::move(error));
    }
    void OnCompleted() override {
        if (Stop())
            down_.OnCompleted();
    }
    Disposable TimerHandle() const { return timer_.AsDisposable(); }

private:
    // Claims the end of the stream. Stop and Fire both set stopped_ under the lock, so whichever
    // of error, completion and limit comes first wins and the downstream gets one ending.
    bool Stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopped_)
                return false;
            stopped_ = true;
        }
        timer_.Dispose();
        return true;
    }
    void Fire(std::uint64_t generation) {
        {
            std::lock_guard lock(mutex_);
            if (stopped_ || generation != generation_)
                return;
            stopped_ = true;
        }
        // The sink does not unsubscribe from the source here; values that still arrive are dropped
        // by the stopped_ test in OnNext.
        down_.OnError(std::make_exception_ptr(TimeoutError()));
    }

    Observer<T> down_;
    Scheduler& scheduler_;
    double seconds_;
    std::mutex mutex_;
    std::uint64_t generation_ = 0;  // bumped by every value; a timer of an older one is stale
    bool stopped_ = false;
    SerialDisposable timer_;
};

// Shifts values and completion by the delay but lets an error through at once. With a delay of 2,
// values at 0 and 1 and a completion at 1.5 fall due at 2, 3 and 3.5; an error at 1.5 instead goes
// out immediately and both values are lost.
template <class T>
class DelaySink final : public IObserver<T>, public std::enable_shared_from_this<DelaySink<T>> {
public:
    DelaySink(Observer<T> down, Scheduler& scheduler, double seconds)
        : down_(std::move(down)), scheduler_(scheduler), seconds_(seconds) {}

    void OnNext(const T& value) override {
        // The value is captured by copy, since the reference need not outlive this call.
        pending_.Add(scheduler_.Schedule(seconds_, [self = this->shared_from_this(), value] {
            if (!self->stopped_)
                self->down_.OnNext(value);
        }));
    }
    void OnError(std::exception_ptr error) override {
        pending_.Dispose();
        if (stopped_)
            return;
        stopped_ = true;
        down_.OnError(std::move(error));
    }
    void OnCompleted() override {
        // Completion takes the same delay as a value; sent at once, it would overtake values still
        // pending.
        pending_.Add(scheduler_.Schedule(seconds_, [self = this->shared_from_this()] {
            if (self->stopped_)
                return;
            self->stopped_ = true;
            self->down_.OnCompleted();
        }));
    }
    Disposable PendingHandle() const { return pending_.AsDisposable(); }

private:
    Observer<T> down_;
    Scheduler& scheduler_;
    double seconds_;
    bool stopped_ = false;
    CompositeDisposable pending_;  // deliveries not yet made
};

// Keeps order across threads: a main-thread value waits behind values still queued.
template <class T>
class ObserveOnMainThreadSink final
    : public IObserver<T>,
      public std::enable_shared_from_this<ObserveOnMainThreadSink<T>> {
public:
    explicit ObserveOnMainThreadSink(Observer<T> down) : down_(std::move(down)) {}

    void OnNext(const T& value) override { Push(Item{value, nullptr, false}); }
    void OnError(std::exception_ptr error) override {
        Push(Item{std::nullopt, std::move(error), false});
    }
    void OnCompleted() override { Push(Item{std::nullopt, nullptr, true}); }
    Disposable Handle() {
        // Holds the sink weakly, so a kept handle does not keep the sink alive. The flag is tested
        // in Push and again in Deliver, so items already queued are dropped too.
        return Disposable::Create([weak = this->weak_from_this()] {
            if (auto self = weak.lock())
                self->disposed_ = true;
        });
    }

private:
    // One signal. Deliver looks at the value first, then at the error; with neither set it is a
    // completion.
    struct Item {
        std::optional<T> value;
        std::exception_ptr error;
        bool completed;
    };

    void Push(Item item) {
        if (disposed_)
            return;
        if (IsMainThread()) {
            std::unique_lock lock(mutex_);
            // If a worker queues 1 and the main thread then pushes 2 before the drain has run, 2
            // must queue behind 1. draining_ covers the moment when Drain has popped the last item
            // but is still delivering it: the queue is empty, yet a direct delivery would nest
            // inside that one.
            if (queue_.empty() && !draining_) {
                lock.unlock();
                Deliver(item);
                return;
            }
        }
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(item));
        if (posted_)
            return;
        // One post serves everything queued until Drain finds the queue empty. Drain clears the
        // flag under the same lock as that test, so no item is left without a drain.
        posted_ = true;
        PostToMainThread([self = this->shared_from_this()] { self->Drain(); });
    }
    void Drain() {
        for (;;) {
            std::optional<Item> item;
            {
                std::lock_guard lock(mutex_);
                if (queue_.empty()) {
                    posted_ = false;
                    draining_ = false;
                    return;
                }
                draining_ = true;
                item.emplace(std::move(queue_.front()));
                queue_.pop_front();
            }
            // Delivered one at a time with the lock released, so other threads, or the downstream
            // itself, can push meanwhile.
            Deliver(*item);
        }
    }
    void Deliver(const Item& item) {
        if (disposed_)
            return;
        if (item.value)
            down_.OnNext(*item.value);
        else if (item.error)
            down_.OnError(item.error);
        else
            down_.OnCompleted();
    }

    Observer<T> down_;
    std::mutex mutex_;
    std::deque<Item> queue_;
    bool posted_ = false;    // a drain is on its way
    bool draining_ = false;  // a drain is delivering
    std::atomic<bool> disposed_{false};
};

}  // namespace detail

template <class T>
Observable<T> Observable<T>::Timeout(double seconds, Scheduler& scheduler) const {
    return Observable<T>([source = *this, seconds, &scheduler](const Observer<T>& down) {
        auto sink = std::make_shared<detail::TimeoutSink<T>>(down, scheduler, seconds);
        // Armed before subscribing, so the limit also covers the wait for the first value; 0
        // matches the initial generation_. Armed afterwards, it would replace the timer of a value
        // the source sent while being subscribed to.
        sink->Arm(0);
        CompositeDisposable group;
        group.Add(sink->TimerHandle());
        group.Add(source.SubscribeRaw(Observer<T>(sink)));
        return group.AsDisposable();
    });
}

template <class T>
Observable<T> Observable<T>::Delay(double seconds, Scheduler& scheduler) const {
    return Observable<T>([source = *this, seconds, &scheduler](const Observer<T>& down) {
        auto sink = std::make_shared<detail::DelaySink<T>>(down, scheduler, seconds);
        CompositeDisposable group;
        group.Add(source.SubscribeRaw(Observer<T>(sink)));
        group.Add(sink->PendingHandle());
        return group.AsDisposable();
    });
}

template <class T>
Observable<T> Observable<T>::DelayFrame(std::int64_t frames) const {
    // This scheduler's clock reads in frames, so the delay is a frame count: with 3, a value
    // arriving at frame 10 is due at frame 13.
    return Delay(static_cast<double>(frames), Scheduler::MainThreadFrames());
}

template <class T>
Observable<T> Observable<T>::ObserveOnMainThread() const {
    return Observable<T>([source = *this](const Observer<T>& down) {
        auto sink = std::make_shared<detail::ObserveOnMainThreadSink<T>>(down);
        CompositeDisposable group;
        group.Add(sink->Handle());
        group.Add(source.SubscribeRaw(Observer<T>(sink)));
        return group.AsDisposable();
    });
}

template <class T>
Observable<T> Observable<T>::SubscribeOnMainThread() const {
    return Observable<T>([source = *this](const Observer<T>& down) {
        if (IsMainThread())
            return source.SubscribeRaw(down);
        // Stands for a subscription that does not exist yet. The caller can dispose it before the
        // posted work runs, which then skips subscribing.
        auto slot = std::make_shared<SerialDisposable>();
        PostToMainThread([source, down, slot] {
            if (!slot->IsDisposed())
                slot->SetDisposable(source.SubscribeRaw(down));
        });
        return slot->AsDisposable();
    });
}

}  // namespace platform::rx
