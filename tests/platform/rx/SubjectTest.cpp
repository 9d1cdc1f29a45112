/*
 * Probes subjects under awkward conditions: observers that subscribe, dispose, end or destroy the
 * subject during a publication, a publisher on another thread, and subscriptions that nobody
 * disposes. A publication reaches the observers present at its start, minus those disposed before
 * their turn; newcomers wait for the next one. Other tests cover what late subscribers receive
 * after an end. The last test counts references to find out whether handlers outlive their source.
 */
#include "RxTest.h"

#include <atomic>
#include <memory>
#include <thread>

#include "platform/rx/BehaviorSubject.h"
#include "platform/rx/ClockScheduler.h"
#include "platform/rx/CombineLatest.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Timers.h"

namespace {

using Ints = std::vector<int>;
class SubjectTest : public RxTest {};

TEST_F(SubjectTest, DisposeAndSubscribeWhilePublishing) {
    rx::Subject<int> s;
    Ints first, second, third, late;
    // The handles are declared ahead of the subscriptions because the first handler uses both of
    // them while running.
    rx::Disposable secondSub, lateSub;
    s.Subscribe([&](int v) {
        first.push_back(v);
        if (v == 1) {
            secondSub.Dispose();  // a later subscriber of the same publication
            lateSub = s.Subscribe([&](int w) { late.push_back(w); });
        }
    });
    secondSub = s.Subscribe([&](int v) { second.push_back(v); });
    s.Subscribe([&](int v) { third.push_back(v); });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(first, (Ints{1, 2}));
    EXPECT_EQ(second, Ints{}) << "disposed during the publication: hears nothing more";
    EXPECT_EQ(third, (Ints{1, 2}));
    EXPECT_EQ(late, (Ints{2})) << "subscribed during the publication: hears from the next one";
}

// Observers are read in place while a publication runs: one that goes meanwhile leaves the count
// at once, an end reaches the observers, and a subject let go by its own observer stops its
// publication without harm.
TEST_F(SubjectTest, APublicationKeepsToItsStartWhateverItsObserversDo) {
    Ints first, second, third;
    rx::Disposable secondSub;
    {
        rx::Subject<int> s;
        s.Subscribe([&](int v) {
            first.push_back(v);
            // Runs on both publications, so the second call meets a subscription that is already
            // disposed and must do nothing.
            secondSub.Dispose();
            EXPECT_TRUE(s.HasObservers());
        });
        secondSub = s.Subscribe([&](int v) { second.push_back(v); });
        s.Subscribe([&](int v) {
            third.push_back(v);
            if (v == 2)
                s.OnCompleted();
        });
        s.OnNext(1);
        s.OnNext(2);
        EXPECT_FALSE(s.HasObservers()) << "the end let every observer go";
        s.OnNext(3);
    }
    EXPECT_EQ(first, (Ints{1, 2}));
    EXPECT_EQ(second, Ints{});
    EXPECT_EQ(third, (Ints{1, 2}));

    auto owned = std::make_unique<rx::Subject<int>>();
    Ints late;
    // Destroys the subject while its OnNext is still on the stack. The publication has to notice
    // this and stop before it reaches the next observer.
    owned->Subscribe([&](int) { owned.reset(); });
    owned->Subscribe([&](int v) { late.push_back(v); });
    owned->OnNext(1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(late, Ints{}) << "a subject that goes lets its observers go";
}

TEST_F(SubjectTest, SelfDisposeInsideHandler) {
    rx::Subject<int> s;
    Ints seen;
    // Declared before Subscribe, since the handler captures it by reference and disposes itself
    // through it.
    rx::Disposable d;
    d = s.Subscribe([&](int v) {
        seen.push_back(v);
        d.Dispose();
    });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(seen, (Ints{1}));
    EXPECT_FALSE(s.HasObservers());
}

TEST_F(SubjectTest, EndIsFinalAndReplayedToLateSubscribers) {
    rx::Subject<int> s;
    Recorder<int> before, after;
    before.Attach(s);
    s.OnNext(1);
    s.OnCompleted();
    s.OnNext(2);
    // The first end wins: an error after completion is neither delivered nor kept for late
    // subscribers.
    s.OnError(std::make_exception_ptr(std::runtime_error("too late")));
    after.Attach(s);
    EXPECT_EQ(before.values, (Ints{1}));
    EXPECT_EQ(before.completed, 1);
    EXPECT_TRUE(before.errors.empty());
    EXPECT_EQ(after.completed, 1);

    rx::Subject<int> failed;
    failed.OnError(std::make_exception_ptr(std::runtime_error("broken")));
    Recorder<int> r;
    r.Attach(failed);
    EXPECT_EQ(r.errors, (std::vector<std::string>{"broken"}));
}

TEST_F(SubjectTest, BehaviorSubjectGivesCurrentValueAndRepeats) {
    rx::BehaviorSubject<int> s(5);
    Recorder<int> r;
    r.Attach(s);
    // Unlike a property, this subject does not compare values, so 5 is recorded twice: once on
    // subscription and once for this push.
    s.OnNext(5);
    s.OnNext(6);
    EXPECT_EQ(r.values, (Ints{5, 5, 6}));
    EXPECT_EQ(s.Value(), 6);
}

// A worker publishes into a subject for any thread while the main thread keeps subscribing and
// disposing: the steady subscriber sees every value once, in order.
TEST_F(SubjectTest, PublishingThreadAndSubscribingThreadDoNotInterfere) {
    auto s = rx::Subject<int>::ThreadSafe();
    std::vector<int> steady;
    // Subscribed before the thread starts, so it cannot miss the first values. The vector is
    // filled on the worker and read after join, and therefore needs no lock.
    s.Subscribe([&](int v) { steady.push_back(v); });
    // Written by the worker and polled by this thread, so it has to be atomic.
    std::atomic<bool> done{false};
    constexpr int kValues = 20000;
    std::thread publisher([&] {
        for (int i = 0; i < kValues; ++i)
            s.OnNext(i);
        done = true;
    });
    int churn = 0;
    do {  // at least once, even when the publisher is done before this thread runs
        // Changes the observer list while the worker publishes; the steady subscription must
        // neither lose nor repeat a value because of it.
        auto d = s.Subscribe([](int) {});
        d.Dispose();
        ++churn;
    } while (!done);
    publisher.join();
    ASSERT_EQ(steady.size(), static_cast<std::size_t>(kValues));
    for (int i = 0; i < kValues; ++i)
        ASSERT_EQ(steady[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(s.HasObservers(), true);
    EXPECT_GT(churn, 0);
}

// Subscriptions nobody disposes must not outlive their source: the handler's captures go.
TEST_F(SubjectTest, UndisposedSubscriptionsDieWithTheirSource) {
    // Every handler below captures a copy of this pointer, so the weak pointer expires only when
    // the last capture is gone.
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    {
        rx::ReactiveProperty<int> p(1);
        rx::Subject<int> s;
        p.Subscribe([keep = sentinel](int) {});
        s.Select([keep = sentinel](int v) { return v; }).Finally([keep = sentinel] {}).Subscribe();
        // Depends on two sources, so it must not keep itself alive through either one.
        rx::CombineLatest(p, s, [keep = sentinel](int a, int b) { return a + b; }).Subscribe();
        s.Merge(p).TakeUntil(p).Subscribe([keep = sentinel](int) {});
        // The one subscription here that is disposed by hand; its final action has to be released
        // as well as run.
        s.Finally([keep = sentinel] {}).Subscribe().Dispose();
        double now = 0;
        rx::ClockScheduler clock([&now] { return now; });
        // The clock stays at 0 and no frame is stepped, so the interval is still pending when its
        // scheduler leaves the scope.
        rx::Interval(1.0, clock).Subscribe([keep = sentinel](std::int64_t) {});
    }
    // Drops the test's own reference; from here a live object could only be held by a handler that
    // was not released.
    sentinel.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
