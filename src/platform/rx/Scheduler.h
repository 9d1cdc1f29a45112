#pragma once

// Where timed work runs: on the main thread, in the frame loop, against one of the engine's
// clocks. A scheduler never reads wall time; tests drive it by stepping the engine.

#include <functional>

#include "platform/rx/Disposable.h"

namespace platform::rx {

class Scheduler {
public:
    virtual ~Scheduler() = default;

    // The clock's current reading (seconds, or frames for the frame scheduler).
    virtual double Now() const = 0;
    // Runs `action` on the main thread at the first frame tick whose reading is >= `due`.
    // Work scheduled during a tick waits for the next tick, so a due time already passed
    // runs one frame later, never in a loop within one frame. Thread-safe.
    virtual Disposable ScheduleAt(double due, std::function<void()> action) = 0;

    Disposable Schedule(double delay, std::function<void()> action) {
        return ScheduleAt(Now() + delay, std::move(action));
    }

    // Scaled game time (stands still at time scale 0); the default of timed operators.
    static Scheduler& MainThread();
    // Unscaled real time since start-up, as the frame loop measures it.
    static Scheduler& MainThreadIgnoreTimeScale();
    // Frame count (counts while paused).
    static Scheduler& MainThreadFrames();
};

}  // namespace platform::rx
