/*
 * Drives the scheduler with a clock the tests set by hand, so no real time passes. Setting now
 * alone does nothing; work runs when Tick is called and finds it due. The tests record what ran
 * and compare the order.
 */
#include "RxTest.h"

#include "platform/rx/ClockScheduler.h"
#include "platform/rx/Timers.h"

namespace {

class ClockSchedulerTest : public RxTest {
protected:
    // The scheduler's clock function reads this through this fixture, so a new value takes effect
    // at the next read.
    double now = 0;
    rx::ClockScheduler scheduler{[this] { return now; }};
    std::vector<std::string> ran;
    std::function<void()> Note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
};

TEST_F(ClockSchedulerTest, RunsDueWorkInDueOrderThenSchedulingOrder) {
    scheduler.ScheduleAt(2, Note("b"));
    scheduler.ScheduleAt(1, Note("a1"));
    scheduler.ScheduleAt(1, Note("a2"));
    scheduler.ScheduleAt(3, Note("c"));
    now = 2;
    // Work due exactly at 2 runs as well, while c at 3 stays pending.
    scheduler.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2", "b"}));
    EXPECT_EQ(scheduler.PendingCount(), 1u);
}

TEST_F(ClockSchedulerTest, WorkScheduledDuringATickWaitsForTheNextTick) {
    // The new work is already due but must wait. Otherwise work that reschedules itself for now
    // would keep one Tick running forever.
    scheduler.ScheduleAt(0, [this] {
        ran.push_back("first");
        scheduler.ScheduleAt(0, Note("second"));
    });
    scheduler.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    scheduler.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ClockSchedulerTest, CancelledWorkDoesNotRunAndAThrowDoesNotStopTheRest) {
    auto cancelled = scheduler.ScheduleAt(1, Note("cancelled"));
    scheduler.ScheduleAt(1, [] { throw std::runtime_error("tick failed"); });
    auto kept = scheduler.ScheduleAt(1, Note("kept"));
    cancelled.Dispose();
    now = 1;
    scheduler.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
    // The exception reaches the fixture's list of unhandled errors rather than the caller of Tick.
    EXPECT_EQ(unhandled, (std::vector<std::string>{"tick failed"}));
    EXPECT_TRUE(kept.IsDisposed()) << "a handle reads disposed once its work has run";
}

TEST_F(ClockSchedulerTest, PeriodicTimerKeepsItsGridAndCatchesUpOnePerTick) {
    Recorder<std::int64_t> r;
    r.Attach(rx::Interval(1.0, scheduler));
    now = 0.9;
    scheduler.Tick();
    now = 1.2;
    scheduler.Tick();  // due 1
    now = 1.95;
    scheduler.Tick();
    // Due times 2, 3 and 4 have passed, yet a Tick delivers one value. Three Ticks catch up and
    // the fourth finds nothing, giving 1, 2 and 3 after the first 0.
    now = 4.5;
    scheduler.Tick();  // due 2 (3 and 4 are behind)
    scheduler.Tick();  // due 3
    scheduler.Tick();  // due 4
    scheduler.Tick();  // 5 is not due
    EXPECT_EQ(r.values, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

}  // namespace
