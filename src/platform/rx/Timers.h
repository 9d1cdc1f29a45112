#pragma once

// Timed streams on the engine's clocks, delivered on the main thread. They count 0, 1, 2 ...
// Due times of a periodic timer are start + due + k x period, so frame jitter does not add
// up; a frame that falls behind catches up one value per frame. A due time of 0 or less gives
// the first value at once, inside Subscribe (on the main thread; elsewhere at the next frame).
//
//   Timer(s)            one value after s seconds of scaled game time, then completion
//   Timer(s, p)         first after s, then every p seconds
//   Interval(p)         every p seconds, the first after p
//   ...Realtime         the same on unscaled real time (runs while time scale is 0)
//   TimerFrame(n[, p])  counted in frames (counts while paused); n = 1 is the next frame
//   IntervalFrame(p), EveryUpdate()   every p frames / every frame from the next one

#include <cstdint>

#include "platform/rx/Observable.h"

namespace platform::rx {

Observable<std::int64_t> Timer(double dueSeconds);
Observable<std::int64_t> Timer(double dueSeconds, double periodSeconds);
Observable<std::int64_t> Interval(double periodSeconds);

Observable<std::int64_t> TimerRealtime(double dueSeconds);
Observable<std::int64_t> TimerRealtime(double dueSeconds, double periodSeconds);
Observable<std::int64_t> IntervalRealtime(double periodSeconds);

Observable<std::int64_t> TimerFrame(std::int64_t dueFrames);
Observable<std::int64_t> TimerFrame(std::int64_t dueFrames, std::int64_t periodFrames);
Observable<std::int64_t> IntervalFrame(std::int64_t periodFrames);
Observable<std::int64_t> EveryUpdate();

// Any scheduler (tests use a ClockScheduler over a fake clock).
Observable<std::int64_t> Timer(double due, Scheduler& scheduler);
Observable<std::int64_t> Timer(double due, double period, Scheduler& scheduler);
Observable<std::int64_t> Interval(double period, Scheduler& scheduler);

}  // namespace platform::rx
