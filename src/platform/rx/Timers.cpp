/*
 * Builds the timed streams from one state object per subscription. Start either fires at once or
 * arms the scheduler; each Fire emits the count, then completes or moves the due time on and arms
 * again, so one value at most is scheduled at a time. The public functions differ in the scheduler
 * they pick, which sets the unit of their times: scaled seconds, unscaled seconds or frames.
 */
#include "platform/rx/Timers.h"

#include <atomic>

#include "platform/rx/MainThread.h"
#include "platform/rx/SerialDisposable.h"

namespace platform::rx {

namespace {

class TimerState final : public std::enable_shared_from_this<TimerState> {
public:
    TimerState(Scheduler& scheduler, Observer<std::int64_t> observer, double period, bool periodic)
        : scheduler_(scheduler),
          observer_(std::move(observer)),
          period_(period),
          periodic_(periodic) {}

    void Start(double delay) {
        due_ = scheduler_.Now() + delay;
        if (delay <= 0 && IsMainThread()) {
            Fire();
        } else {
            Arm();
        }
    }
    // Weak: the scheduled value keeps the timer alive, so a timer whose queue is dropped
    // (engine reset) does not keep its subscriber alive through this handle.
    Disposable Handle() {
        return Disposable::Create([weak = weak_from_this()] {
            if (auto self = weak.lock()) {
                // Set before the slot is disposed, so a Fire already in its handler sees the flag
                // afterwards and does not arm again.
                self->stopped_ = true;
                self->slot_.Dispose();
            }
        });
    }

private:
    void Arm() {
        // The lambda holds the strong reference that keeps the timer alive between values;
        // shared_from_this needs the state to be owned by a shared_ptr, as MakeTimer does. If a
        // dispose slips in after Fire's last check, the disposed slot cancels this new item at
        // once.
        slot_.SetDisposable(
            scheduler_.ScheduleAt(due_, [self = shared_from_this()] { self->Fire(); }));
    }
    void Fire() {
        if (stopped_)
            return;
        observer_.OnNext(count_++);
        // The handler may have disposed the timer during OnNext; without this second check a
        // one-shot would still complete and a periodic timer would arm again.
        if (stopped_)
            return;
        if (!periodic_) {
            stopped_ = true;
            observer_.OnCompleted();
            return;
        }
        // Steps from the previous due time, not from Now(). Started at 10 with delay 2 and period
        // 3, values fall due at 12, 15 and 18, even when the first one runs at 12.4.
        due_ += period_;
        Arm();
    }

    Scheduler& scheduler_;
    Observer<std::int64_t> observer_;
    double period_;
    bool periodic_;
    double due_ = 0;  // clock reading of the next value
    std::int64_t count_ = 0;
    std::atomic<bool> stopped_{false};
    SerialDisposable slot_;  // the scheduled next value
};

Observable<std::int64_t> MakeTimer(Scheduler& scheduler, double due, double period, bool periodic) {
    return Observable<std::int64_t>(
        [&scheduler, due, period, periodic](const Observer<std::int64_t>& o) {
            auto state = std::make_shared<TimerState>(scheduler, o, period, periodic);
            auto handle = state->Handle();
            state->Start(due);
            return handle;
        });
}

}  // namespace

Observable<std::int64_t> Timer(double due, Scheduler& scheduler) {
    return MakeTimer(scheduler, due, 0, false);
}
Observable<std::int64_t> Timer(double due, double period, Scheduler& scheduler) {
    return MakeTimer(scheduler, due, period, true);
}
Observable<std::int64_t> Interval(double period, Scheduler& scheduler) {
    return MakeTimer(scheduler, period, period, true);
}

Observable<std::int64_t> Timer(double dueSeconds) {
    return Timer(dueSeconds, Scheduler::MainThread());
}
Observable<std::int64_t> Timer(double dueSeconds, double periodSeconds) {
    return Timer(dueSeconds, periodSeconds, Scheduler::MainThread());
}
Observable<std::int64_t> Interval(double periodSeconds) {
    return Interval(periodSeconds, Scheduler::MainThread());
}

Observable<std::int64_t> TimerRealtime(double dueSeconds) {
    return Timer(dueSeconds, Scheduler::MainThreadIgnoreTimeScale());
}
Observable<std::int64_t> TimerRealtime(double dueSeconds, double periodSeconds) {
    return Timer(dueSeconds, periodSeconds, Scheduler::MainThreadIgnoreTimeScale());
}
Observable<std::int64_t> IntervalRealtime(double periodSeconds) {
    return Interval(periodSeconds, Scheduler::MainThreadIgnoreTimeScale());
}

// Frame counts travel as double, which holds whole numbers exactly up to 2^53.
Observable<std::int64_t> TimerFrame(std::int64_t dueFrames) {
    return Timer(static_cast<double>(dueFrames), Scheduler::MainThreadFrames());
}
Observable<std::int64_t> TimerFrame(std::int64_t dueFrames, std::int64_t periodFrames) {
    return Timer(static_cast<double>(dueFrames), static_cast<double>(periodFrames),
                 Scheduler::MainThreadFrames());
}
Observable<std::int64_t> IntervalFrame(std::int64_t periodFrames) {
    return Interval(static_cast<double>(periodFrames), Scheduler::MainThreadFrames());
}
Observable<std::int64_t> EveryUpdate() {
    return IntervalFrame(1);
}

}  // namespace platform::rx
