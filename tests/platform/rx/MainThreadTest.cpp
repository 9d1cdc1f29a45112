/*
 * Checks the hand-over of stream events from worker threads to the main thread. Events from a
 * worker are queued, and Step drains the queue, so nothing arrives before a frame runs. Each
 * worker is joined before the checks, which makes the outcome deterministic and lets the test read
 * plain vectors without locks.
 */
#include "RxTest.h"

#include <thread>

#include "platform/engine/MainThreadDispatcher.h"
#include "platform/rx/Subject.h"

namespace {

using platform::MainThreadDispatcher;
class MainThreadTest : public RxTest {};

TEST_F(MainThreadTest, ValuesFromAnotherThreadArriveInOrderAtTheNextFrame) {
    auto pushes = rx::Subject<int>::ThreadSafe();
    std::vector<int> values;
    std::vector<bool> onMain;
    int completed = 0;
    // The arguments are the value, error and completion handlers; nullptr leaves errors without a
    // handler here.
    pushes.ObserveOnMainThread().Subscribe(
        [&](int v) {
            values.push_back(v);
            onMain.push_back(MainThreadDispatcher::IsMainThread());
        },
        nullptr, [&] { ++completed; });

    std::thread receiver([&] {
        for (int v : {1, 2, 3})
            pushes.OnNext(v);
        // Completion goes through the same queue as the values, so it cannot overtake them.
        pushes.OnCompleted();
    });
    receiver.join();
    EXPECT_TRUE(values.empty()) << "nothing is delivered on the receiving thread";
    Step();
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(completed, 1);
}

TEST_F(MainThreadTest, MainThreadValueWaitsBehindQueuedOnesAndPassesAtOnceOtherwise) {
    auto s = rx::Subject<int>::ThreadSafe();
    std::vector<int> values;
    s.ObserveOnMainThread().Subscribe([&](int v) { values.push_back(v); });
    s.OnNext(1);
    EXPECT_EQ(values, (std::vector<int>{1}));
    // Joining at once guarantees that 2 is queued before the main thread pushes 3.
    std::thread([&] { s.OnNext(2); }).join();
    s.OnNext(3);  // main thread, but 2 is still queued
    EXPECT_EQ(values, (std::vector<int>{1}));
    Step();
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadTest, DisposedSubscriptionDropsQueuedValues) {
    auto s = rx::Subject<int>::ThreadSafe();
    std::vector<int> values;
    auto d = s.ObserveOnMainThread().Subscribe([&](int v) { values.push_back(v); });
    std::thread([&] { s.OnNext(1); }).join();
    // The value is already queued at this point, so disposal has to be honoured when the queue is
    // drained, not just when a value is pushed.
    d.Dispose();
    Step();
    EXPECT_TRUE(values.empty());
}

TEST_F(MainThreadTest, SubscribeOnMainThreadFromAWorkerWaitsForTheDrain) {
    auto s = rx::Subject<int>::ThreadSafe();
    std::vector<int> values;
    rx::Disposable d;
    // The worker gets a disposable back immediately, although the real subscription to s is made
    // later, in Step.
    std::thread([&] {
        d = s.SubscribeOnMainThread().Subscribe([&](int v) { values.push_back(v); });
    }).join();
    EXPECT_FALSE(s.HasObservers());
    Step();
    EXPECT_TRUE(s.HasObservers());
    s.OnNext(4);
    EXPECT_EQ(values, (std::vector<int>{4}));
    // The handle handed out before the drain controls the subscription made during it.
    d.Dispose();
    EXPECT_FALSE(s.HasObservers());
}

}  // namespace
