/*
 * Checks how coroutine tasks start, finish, fail and get dropped, and which thread and frame they
 * resume in. Twice and Record are chained on a completion source, so a value or an error set at
 * the source has to pass through one coroutine to reach the log of the next. Completion on the
 * main thread resumes waiters inside the call, while completion from another thread waits in the
 * dispatcher for the next Step. The remaining tests cover errors nobody observes, real-time
 * delays, routines that await tasks, and the release of suspended coroutines at engine reset.
 */
#include <stdexcept>
#include <thread>

#include "EngineFixture.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/engine/Time.h"

namespace platform::test {
namespace {

class TaskTest : public EngineFixture {};

Task<int> Twice(Task<int> input) {
    // If the input failed, co_await rethrows here, and the exception becomes the fault of the task
    // Twice returned.
    const int v = co_await input;
    co_return v * 2;
}

// The log is held by reference across the suspension, so it must outlive the coroutine. Because
// errors are caught here, Record's own task ends successfully even when its input failed.
Task<void> Record(Task<int> input, std::vector<std::string>& log) {
    try {
        log.push_back("got " + std::to_string(co_await input));
    } catch (const std::exception& e) {
        log.push_back(std::string("error ") + e.what());
    }
}

TEST_F(TaskTest, TaskRunsEagerlyAndResumesWhenItsSourceCompletes) {
    TaskCompletionSource<int> source;
    std::vector<std::string> log;
    Task<int> doubled = Twice(source.Task());
    Task<void> recorded = Record(doubled, log);
    EXPECT_FALSE(doubled.IsCompleted());
    // Result() on a pending task throws instead of blocking. On the main thread a blocking wait
    // would also hold up the code that completes the source.
    EXPECT_THROW(doubled.Result(), std::logic_error);

    source.SetResult(21);  // on the main thread: continuations run at once
    EXPECT_TRUE(doubled.IsCompletedSuccessfully());
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_EQ(log, (std::vector<std::string>{"got 42"}));
    EXPECT_TRUE(recorded.IsCompleted());
    // A source completes once: the Try form reports a second attempt with false, the plain form
    // throws.
    EXPECT_FALSE(source.TrySetResult(1));
    EXPECT_THROW(source.SetResult(1), std::logic_error);
}

TEST_F(TaskTest, ErrorPropagatesToEveryAwaiter) {
    TaskCompletionSource<int> source;
    std::vector<std::string> log;
    Task<int> doubled = Twice(source.Task());
    // The returned tasks are discarded, yet both coroutines stay suspended on doubled and still
    // write their line.
    Record(doubled, log);
    Record(doubled, log);
    source.SetException(std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_TRUE(doubled.IsFaulted());
    EXPECT_THROW(doubled.Result(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"error offline", "error offline"}));
    // Awaiting doubled counts as observing its error, so nothing is reported as unhandled.
    EXPECT_TRUE(Exceptions.empty());
}

TEST_F(TaskTest, FaultedTaskNobodyAwaitedLogsItsError) {
    // The returned task is a temporary that dies at the end of this statement with its error
    // unread, which is what triggers the log entry.
    []() -> Task<void> {
        co_await Task<void>::CompletedTask();
        throw std::runtime_error("lost error");
    }();
    ASSERT_EQ(Exceptions.size(), 1u);
    EXPECT_NE(Exceptions[0].find("lost error"), std::string::npos);

    Exceptions.clear();
    {
        Task<int> observed =
            Task<int>::FromException(std::make_exception_ptr(std::runtime_error("seen")));
        // Reading Exception() marks the error as observed, so the task can leave the scope without
        // a report.
        EXPECT_NE(observed.Exception(), nullptr);
    }
    EXPECT_TRUE(Exceptions.empty());
}

TEST_F(TaskTest, CompletionFromAnotherThreadResumesOnTheMainThreadInTheNextFrame) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    int value = 0;
    auto waiter = [&]() -> Task<void> {
        value = co_await source.Task();
        resumedOn = std::this_thread::get_id();
    };
    Task<void> task = waiter();
    std::thread worker([&] { source.SetResult(7); });
    // Joining first makes the checks below deterministic: SetResult has returned, and its
    // continuation is queued rather than run.
    worker.join();
    EXPECT_EQ(value, 0);  // not resumed on the worker
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u);
    Step();
    EXPECT_EQ(value, 7);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, DelayCountsTheLoopsRealClock) {
    bool done = false;
    auto waiter = [&]() -> Task<void> {
        co_await Delay(100);
        done = true;
    };
    waiter();
    Time::SetTimeScale(0);  // deaf to the game clock
    // Nine steps give 0.09 s, short of 100 ms. The next one brings 0.101 s, slightly over the
    // limit so that float rounding can't decide the result.
    Steps(9, 0.01f);
    EXPECT_FALSE(done);
    Step(0.011f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Delay(0).IsCompleted());
}

TEST_F(TaskTest, RoutineAwaitsATaskAndStoppingItWhileWaitingIsSafe) {
    TaskCompletionSource<std::string> source;
    std::string got;
    auto routine = [&]() -> Routine {
        got = co_await source.Task();
        co_await NextFrame{};
        got += "!";
    };
    RoutineRunner runner;
    runner.StartCoroutine(routine());
    source.SetResult("hi");
    // The task resumes the routine inside SetResult, before any Step. The "!" needs a frame
    // because of NextFrame.
    EXPECT_EQ(got, "hi");
    Step();
    EXPECT_EQ(got, "hi!");

    TaskCompletionSource<std::string> never;
    auto stopped = [&]() -> Routine { got = co_await never.Task(); };
    Coroutine handle = runner.StartCoroutine(stopped());
    runner.StopCoroutine(handle);
    never.SetResult("late");  // the stopped routine is not resumed
    EXPECT_EQ(got, "hi!");
}

TEST_F(TaskTest, ResetDestroysTasksThatWillNeverResume) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    TaskCompletionSource<> never;
    // The token is moved into an unnamed parameter, which lives in the coroutine frame. That frame
    // then holds the sole owner, so watch expires exactly when the frame is destroyed.
    [](Task<void> t, std::shared_ptr<int>) -> Task<void> { co_await t; }(never.Task(),
                                                                         std::move(token));
    EXPECT_FALSE(watch.expired());
    Engine::Instance().Reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace platform::test
