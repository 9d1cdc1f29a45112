// Binds the reactive layer to the engine: the main-thread dispatcher, the engine log and the
// three clocks whose schedulers a private routine ticks once per frame.

#include <atomic>
#include <mutex>

#include "platform/engine/EngineLog.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/rx/ClockScheduler.h"
#include "platform/rx/MainThread.h"
#include "platform/rx/Scheduler.h"

namespace platform::rx {

bool IsMainThread() {
    return MainThreadDispatcher::IsMainThread();
}

void PostToMainThread(std::function<void()> action) {
    MainThreadDispatcher::Post(std::move(action));
}

namespace detail {

void LogUnhandledError(std::exception_ptr error) noexcept {
    try {
        EngineLog::Exception(error, "unhandled error in a reactive stream");
    } catch (...) {
    }
}

}  // namespace detail

namespace {

void EnsureTicking();

// A clock scheduler that makes sure the frame ticker runs whenever work is queued.
class EngineScheduler final : public Scheduler {
public:
    explicit EngineScheduler(std::function<double()> clock) : clock_(std::move(clock)) {}
    double Now() const override { return clock_.Now(); }
    Disposable ScheduleAt(double due, std::function<void()> action) override {
        EnsureTicking();
        return clock_.ScheduleAt(due, std::move(action));
    }
    void Tick() { clock_.Tick(); }
    void Clear() { clock_.Clear(); }

private:
    ClockScheduler clock_;
};

EngineScheduler& Scaled() {
    static EngineScheduler s([] { return Time::timeAsDouble(); });
    return s;
}
EngineScheduler& Unscaled() {
    static EngineScheduler s([] { return Time::realtimeSinceStartupAsDouble(); });
    return s;
}
EngineScheduler& Frames() {
    static EngineScheduler s([] { return static_cast<double>(Time::frameCount()); });
    return s;
}

// The ticker runs on a runner of its own, so that stopping the shared runner's routines leaves
// timers alone; Engine::Reset ends it, which also drops the work queued before the reset.
struct Ticker {
    std::mutex mutex;
    RoutineRunner runner;
    Coroutine handle;
    bool everStarted = false;
    std::atomic<bool> startPosted{false};
};

Ticker& GetTicker() {
    static Ticker* t =
        new Ticker;  // never destroyed: its runner must not outlive the engine at exit
    return *t;
}

Routine TickEveryFrame() {
    for (;;) {
        co_await NextFrame{};
        Frames().Tick();
        Scaled().Tick();
        Unscaled().Tick();
    }
}

void StartTickerOnMainThread() {
    auto& t = GetTicker();
    if (t.handle.IsRunning())
        return;
    if (t.everStarted) {
        // The engine was reset: what was queued belongs to the world that is gone.
        Frames().Clear();
        Scaled().Clear();
        Unscaled().Clear();
    }
    t.everStarted = true;
    t.handle = t.runner.StartCoroutine(TickEveryFrame());
}

void EnsureTicking() {
    auto& t = GetTicker();
    if (MainThreadDispatcher::IsMainThread()) {
        StartTickerOnMainThread();
        return;
    }
    if (!t.startPosted.exchange(true)) {
        MainThreadDispatcher::Post([] {
            GetTicker().startPosted = false;
            StartTickerOnMainThread();
        });
    }
}

}  // namespace

Scheduler& Scheduler::MainThread() {
    return Scaled();
}
Scheduler& Scheduler::MainThreadIgnoreTimeScale() {
    return Unscaled();
}
Scheduler& Scheduler::MainThreadFrames() {
    return Frames();
}

}  // namespace platform::rx
