#pragma once

// A scheduler over any clock, run by calling Tick() once per frame. The engine binding owns
// three of them (scaled time, real time, frames); tests may build one over a fake clock.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/rx/Scheduler.h"

namespace platform::rx {

class ClockScheduler final : public Scheduler {
public:
    explicit ClockScheduler(std::function<double()> clock);
    ~ClockScheduler() override;  // drops pending work without running it

    double Now() const override;
    Disposable ScheduleAt(double due, std::function<void()> action) override;

    // Runs, in due order (ties in scheduling order), every action due now that was scheduled
    // before this call. Main thread. An action that throws is reported and the others run.
    void Tick();
    std::size_t PendingCount() const;
    void Clear();  // drops every pending action without running it

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform::rx
