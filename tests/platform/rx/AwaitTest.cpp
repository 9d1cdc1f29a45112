/*
 * Tests the bridge between streams, routines and tasks in both directions. A routine or task can
 * wait on a stream and goes on with its first value or its error, and a stream can be made from a
 * routine and ends with it. Step advances the engine by frames, so checks made before a Step show
 * what happens at once. Stopping, disposing or cancelling must end the work on the other side too.
 */
#include "RxTest.h"

#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Task.h"
#include "platform/rx/CancellationDisposable.h"
#include "platform/rx/Errors.h"
#include "platform/rx/Factories.h"
#include "platform/rx/FromRoutine.h"
#include "platform/rx/ObservableAwaiter.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Timers.h"

namespace {

using platform::Routine;
using platform::RoutineRunner;
using platform::Task;

class AwaitTest : public RxTest {};

// Records how a routine ended. The start values show that nothing has happened yet. The routines
// hold it by reference, so it must outlive them.
struct Outcome {
    int value = -1;
    std::string error;
    bool ended = false;
};

// source is taken by value, so the coroutine keeps its own copy when the caller passes a
// temporary. ended is set after a value and after an error, but not when the routine is stopped.
Routine AwaitFirst(rx::Observable<int> source, Outcome& out) {
    try {
        out.value = co_await source;
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    out.ended = true;
}

TEST_F(AwaitTest, RoutineResumesWithTheFirstValueOrTheError) {
    rx::Subject<int> reply;
    Outcome got, failed, empty, ready;
    RoutineRunner::Main().StartCoroutine(AwaitFirst(reply, got));
    EXPECT_FALSE(got.ended);
    reply.OnNext(7);
    // The wait ended with 7, so 8 reaches no one and the subscription is gone.
    reply.OnNext(8);
    Step();
    EXPECT_TRUE(got.ended);
    EXPECT_EQ(got.value, 7);
    EXPECT_FALSE(reply.HasObservers());

    RoutineRunner::Main().StartCoroutine(AwaitFirst(
        rx::Throw<int>(std::make_exception_ptr(std::runtime_error("rpc failed"))), failed));
    RoutineRunner::Main().StartCoroutine(AwaitFirst(rx::Empty<int>(), empty));
    RoutineRunner::Main().StartCoroutine(AwaitFirst(rx::Return(3), ready));
    // These three sources finish during subscription, so their routines have already ended and no
    // Step is needed.
    EXPECT_EQ(failed.error, "rpc failed");
    EXPECT_EQ(empty.error, rx::SequenceEmptyError().what());
    EXPECT_EQ(ready.value, 3) << "a value already there does not wait for a frame";
}

TEST_F(AwaitTest, StoppedRoutineEndsItsSubscription) {
    rx::Subject<int> reply;
    Outcome out;
    auto handle = RoutineRunner::Main().StartCoroutine(AwaitFirst(reply, out));
    // The routine runs up to its first wait inside StartCoroutine, so it is already subscribed
    // here.
    EXPECT_TRUE(reply.HasObservers());
    // Stopping gives up the pending wait and its subscription with it. The later value finds no
    // observer and the routine never reaches its end.
    RoutineRunner::Main().StopCoroutine(handle);
    EXPECT_FALSE(reply.HasObservers());
    reply.OnNext(1);
    Step();
    EXPECT_FALSE(out.ended);
}

Routine AwaitChange(const rx::ReactiveProperty<bool>& inited, bool& done) {
    // Unlike a plain subscription, which may deliver the present value, this waits for a change.
    co_await inited;
    done = true;
}

TEST_F(AwaitTest, AwaitingAPropertyWaitsForItsNextChange) {
    rx::ReactiveProperty<bool> inited(false);
    bool done = false;
    RoutineRunner::Main().StartCoroutine(AwaitChange(inited, done));
    Step();
    EXPECT_FALSE(done) << "the current value does not end the wait";
    inited.SetValue(true);
    Step();
    EXPECT_TRUE(done);
}

Task<int> OneFrameLater() {
    co_await rx::TimerFrame(1);
    co_return 5;
}

TEST_F(AwaitTest, TaskAwaitsAStreamAndStreamsBecomeTasks) {
    auto task = OneFrameLater();
    // The task has started by itself and is now held at the one-frame timer.
    EXPECT_FALSE(task.IsCompleted());
    Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);

    rx::Subject<std::string> s;
    // ToTask must subscribe before the values are sent. It completes with the first one, inside
    // OnNext and without a frame.
    auto first = s.ToTask();
    s.OnNext("a");
    s.OnNext("b");
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), "a");

    auto none = rx::Empty<int>().ToTask();
    EXPECT_TRUE(none.IsFaulted());
    // Reading the result of a faulted task throws the stored error.
    EXPECT_THROW(none.Result(), rx::SequenceEmptyError);
}

// Counts once before each wait, so count is 1 after the start and grows by one per frame. After
// the last count one more frame is needed to leave the loop.
Routine Ticks(int& count, int limit) {
    while (count < limit) {
        ++count;
        co_await platform::NextFrame{};
    }
}

Routine Fails() {
    co_await platform::NextFrame{};
    throw std::runtime_error("load failed");
}

TEST_F(AwaitTest, RoutineAsAStreamEndsWithItsRoutine) {
    int count = 0;
    Recorder<rx::Unit> r;
    r.Attach(rx::FromRoutine([&count] { return Ticks(count, 3); }));
    EXPECT_EQ(count, 1) << "starts at once, up to its first wait";
    // From 1, two frames bring count to 3 and the third lets the routine end, which sends one Unit
    // and then completion.
    Step(3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(r.values.size(), 1u);
    EXPECT_EQ(r.completed, 1);

    Recorder<rx::Unit> failed;
    failed.Attach(rx::FromRoutine([] { return Fails(); }));
    Step();
    EXPECT_EQ(failed.errors, (std::vector<std::string>{"load failed"}));
}

TEST_F(AwaitTest, DisposingARoutineStreamStopsTheRoutine) {
    int count = 0;
    auto d = rx::FromRoutine([&count] { return Ticks(count, 100); }).Subscribe();
    Step(2);
    d.Dispose();
    Step(5);
    // One at the start and two from Step(2) make 3. The five frames after Dispose add nothing.
    EXPECT_EQ(count, 3);
}

// Runs the child under the token and notes the end. The factory is moved in and called later, so
// what its lambda captures by reference must still be alive then.
Routine Parent(std::function<Routine()> child, rx::CancellationToken token, Outcome& out) {
    try {
        co_await rx::RunCancellable(std::move(child), token);
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    out.ended = true;
}

TEST_F(AwaitTest, RoutineUnderATokenEndsWithItsRoutineOrAtCancellation) {
    int count = 0;
    Outcome finished;
    RoutineRunner::Main().StartCoroutine(
        Parent([&count] { return Ticks(count, 2); }, {}, finished));
    // With a limit of 2, the first frame counts to 2 and the second ends the child and the parent
    // together.
    Step(2);
    EXPECT_TRUE(finished.ended);
    EXPECT_EQ(count, 2);

    count = 0;
    rx::CancellationDisposable canceller;
    Outcome cancelled;
    RoutineRunner::Main().StartCoroutine(
        Parent([&count] { return Ticks(count, 100); }, canceller.Token(), cancelled));
    Step(2);
    EXPECT_FALSE(cancelled.ended);
    canceller.Dispose();
    EXPECT_TRUE(canceller.Token().IsCancellationRequested());
    Step();
    EXPECT_TRUE(cancelled.ended);
    // Cancellation ends the wait normally: the parent goes on without an exception, so no error is
    // recorded.
    EXPECT_TRUE(cancelled.error.empty());
    Step(3);
    EXPECT_EQ(count, 3) << "the inner routine is not advanced after the cancellation";

    bool ran = false;
    int unused = 0;
    Outcome already;
    RoutineRunner::Main().StartCoroutine(Parent(
        [&] {
            ran = true;
            return Ticks(unused, 1);
        },
        canceller.Token(), already));
    // The token was cancelled beforehand, so the parent ends at once and the factory is not even
    // called.
    EXPECT_TRUE(already.ended);
    EXPECT_FALSE(ran);

    Outcome failed;
    RoutineRunner::Main().StartCoroutine(Parent([] { return Fails(); }, {}, failed));
    Step();
    EXPECT_EQ(failed.error, "load failed");
}

}  // namespace
