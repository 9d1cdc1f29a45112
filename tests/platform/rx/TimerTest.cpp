#include "RxTest.h"

#include "platform/rx/Errors.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Timers.h"

namespace {

using Counts = std::vector<std::int64_t>;
using platform::Time;
class TimerTest : public RxTest {};

TEST_F(TimerTest, ScaledTimerWaitsWhilePausedRealTimeTimerDoesNot) {
    Time::SetTimeScale(0);
    Recorder<std::int64_t> scaled, real;
    scaled.Attach(rx::Timer(1.0));
    real.Attach(rx::TimerRealtime(1.0));
    Step(3);
    EXPECT_TRUE(real.values.empty());
    Step(1);
    EXPECT_EQ(real.values, (Counts{0}));
    EXPECT_EQ(real.completed, 1);
    Step(8);
    EXPECT_TRUE(scaled.values.empty());

    Time::SetTimeScale(1);
    Step(3);
    EXPECT_TRUE(scaled.values.empty());
    Step(1);
    EXPECT_EQ(scaled.values, (Counts{0}));
    EXPECT_EQ(scaled.completed, 1);
}

TEST_F(TimerTest, IntervalFirstTickComesOnePeriodAfterTheStart) {
    Recorder<std::int64_t> r;
    r.Attach(rx::Interval(1.0));
    std::vector<int> frames;
    auto d =
        rx::Interval(1.0).Subscribe([&](std::int64_t) { frames.push_back(Time::frameCount()); });
    Step(12);
    EXPECT_EQ(r.values, (Counts{0, 1, 2}));
    EXPECT_EQ(frames, (std::vector<int>{4, 8, 12}));
    d.Dispose();
    Step(4);
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(TimerTest, TimerWithZeroDueFiresInsideSubscribeThenEveryPeriod) {
    Recorder<std::int64_t> r;
    r.Attach(rx::Timer(0.0, 1.0));
    EXPECT_EQ(r.values, (Counts{0}));
    Step(4);
    EXPECT_EQ(r.values, (Counts{0, 1}));

    Recorder<std::int64_t> once;
    once.Attach(rx::Timer(0.0));
    EXPECT_EQ(once.values, (Counts{0}));
    EXPECT_EQ(once.completed, 1);
}

TEST_F(TimerTest, FrameTimersCountFramesEvenWhilePaused) {
    Time::SetTimeScale(0);
    Recorder<std::int64_t> now, next, third, every;
    now.Attach(rx::TimerFrame(0));
    next.Attach(rx::TimerFrame(1));
    third.Attach(rx::TimerFrame(3));
    every.Attach(rx::EveryUpdate().Take(4));
    EXPECT_EQ(now.values, (Counts{0}));
    EXPECT_TRUE(next.values.empty());
    Step();
    EXPECT_EQ(next.values, (Counts{0}));
    EXPECT_TRUE(third.values.empty());
    Step(2);
    EXPECT_EQ(third.values, (Counts{0}));
    EXPECT_EQ(every.values, (Counts{0, 1, 2}));
    Step(3);
    EXPECT_EQ(every.values, (Counts{0, 1, 2, 3}));
    EXPECT_EQ(every.completed, 1);
}

TEST_F(TimerTest, TimeoutFiresAfterSilenceAndEachValueRestartsIt) {
    rx::Subject<int> heartbeat;
    Recorder<int> r;
    r.Attach(heartbeat.Timeout(1.0));
    Step(3);
    heartbeat.OnNext(1);
    Step(3);
    heartbeat.OnNext(2);
    Step(3);
    EXPECT_TRUE(r.errors.empty());
    Step(1);
    EXPECT_EQ(r.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.errors, (std::vector<std::string>{rx::TimeoutError().what()}));
    EXPECT_FALSE(heartbeat.HasObservers());
}

TEST_F(TimerTest, TimeoutOnRealTimeRunsWhileGameTimeIsPaused) {
    Time::SetTimeScale(0);
    rx::Subject<int> reply;
    Recorder<int> scaled, real;
    scaled.Attach(reply.Timeout(1.0));
    real.Attach(reply.Timeout(1.0, rx::Scheduler::MainThreadIgnoreTimeScale()));
    Step(4);
    EXPECT_TRUE(scaled.errors.empty());
    EXPECT_EQ(real.errors.size(), 1u);
}

TEST_F(TimerTest, DelayShiftsValuesAndCompletion) {
    rx::Subject<int> source;
    Recorder<int> delayed, nextFrame;
    delayed.Attach(source.Delay(2.0));
    nextFrame.Attach(source.DelayFrame(1));
    source.OnNext(1);
    Step(4);
    source.OnNext(2);
    source.OnCompleted();
    EXPECT_EQ(nextFrame.values, (std::vector<int>{1}));
    EXPECT_TRUE(delayed.values.empty());
    Step(4);
    EXPECT_EQ(delayed.values, (std::vector<int>{1}));
    Step(4);
    EXPECT_EQ(delayed.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(delayed.completed, 1);
    EXPECT_EQ(nextFrame.completed, 1);
}

TEST_F(TimerTest, DisposedTimersAndTimersOfAResetEngineNeverFire) {
    int fired = 0;
    rx::Timer(1.0).Subscribe([&](std::int64_t) { ++fired; }).Dispose();
    rx::TimerFrame(2).Subscribe([&](std::int64_t) { ++fired; });
    platform::Engine::Instance().Reset();
    Recorder<std::int64_t> fresh;
    fresh.Attach(rx::TimerFrame(1));
    Step(8);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(fresh.values, (Counts{0}));
}

TEST_F(TimerTest, TimersDroppedByAResetReleaseTheirSubscribers) {
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    rx::Interval(1.0).Subscribe([keep = std::move(sentinel)](std::int64_t) {});
    platform::Engine::Instance().Reset();
    rx::TimerFrame(1).Subscribe();  // the first timer after a reset drops the old queue
    EXPECT_TRUE(watch.expired());
}

TEST_F(TimerTest, HandlerThatThrowsEndsItsTimerOnly) {
    Recorder<std::int64_t> steady;
    steady.Attach(rx::Interval(1.0));
    int calls = 0;
    rx::Interval(1.0).Subscribe([&](std::int64_t) {
        ++calls;
        throw std::runtime_error("tick failed");
    });
    Step(8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(unhandled, (std::vector<std::string>{"tick failed"}));
    EXPECT_EQ(steady.values, (Counts{0, 1}));
}

}  // namespace
