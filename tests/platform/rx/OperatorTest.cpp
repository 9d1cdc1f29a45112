/*
 * Exercises the stream operators, first their values and then their error rules. Most tests push
 * into a subject by hand and compare what a recorder or log received, then use HasObservers to see
 * whether the operator let go of its source. Errors raised in callbacks do not reach the code that
 * pushes: they end the subscription concerned, going to its error handler if there is one and
 * otherwise to the fixture's unhandled list.
 */
#include "RxTest.h"

#include "platform/rx/Errors.h"
#include "platform/rx/Factories.h"
#include "platform/rx/Subject.h"

namespace {

using Ints = std::vector<int>;
class OperatorTest : public RxTest {};

void Publish(const rx::Subject<int>& s, const Ints& values) {
    for (int v : values)
        s.OnNext(v);
}

TEST_F(OperatorTest, ChainFiltersProjectsSkipsAndTakes) {
    rx::Subject<int> source;
    Recorder<int> r;
    // The even values 2, 4, 6 and 8 become 20, 40, 60 and 80. Skip drops 20 and Take passes 40 and
    // 60, so the stream completes at 6 and 8 is never seen.
    r.Attach(source.Where([](int v) { return v % 2 == 0; })
                 .Select([](int v) { return v * 10; })
                 .Skip(1)
                 .Take(2));
    Publish(source, {1, 2, 3, 4, 5, 6, 8});
    EXPECT_EQ(r.values, (Ints{40, 60}));
    EXPECT_EQ(r.completed, 1);
    EXPECT_FALSE(source.HasObservers()) << "Take's completion must unsubscribe from the source";
}

TEST_F(OperatorTest, SelectChangesTheValueType) {
    Recorder<std::string> r;
    r.Attach(rx::Return(7).Select([](int v) { return std::to_string(v) + "!"; }));
    EXPECT_EQ(r.values, (std::vector<std::string>{"7!"}));
}

TEST_F(OperatorTest, DistinctUntilChangedDropsRepeatsOnly) {
    rx::Subject<int> source;
    Recorder<int> r;
    r.Attach(source.DistinctUntilChanged());
    // Comparison is with the previous value alone, so the closing 1 passes although 1 was seen
    // earlier.
    Publish(source, {1, 1, 2, 2, 1});
    EXPECT_EQ(r.values, (Ints{1, 2, 1}));
}

TEST_F(OperatorTest, FirstTakesOneValueOrFailsOnEmpty) {
    rx::Subject<int> source;
    Recorder<int> first, firstBig, empty;
    first.Attach(source.First());
    firstBig.Attach(source.First([](int v) { return v > 5; }));
    // The plain form ends at 3 and ignores the rest, while the predicate form lets 3 pass by and
    // ends at 9.
    Publish(source, {3, 9, 4});
    EXPECT_EQ(first.values, (Ints{3}));
    EXPECT_EQ(firstBig.values, (Ints{9}));
    EXPECT_EQ(first.completed + firstBig.completed, 2);

    // An empty source cannot satisfy First, so it ends with an error instead of a completion.
    empty.Attach(rx::Empty<int>().First());
    EXPECT_EQ(empty.errors, (std::vector<std::string>{rx::SequenceEmptyError().what()}));
    EXPECT_EQ(empty.completed, 0);
}

TEST_F(OperatorTest, TakeZeroCompletesWithoutSubscribing) {
    rx::Subject<int> source;
    Recorder<int> r;
    r.Attach(source.Take(0));
    EXPECT_EQ(r.completed, 1);
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(OperatorTest, MergePassesEveryValueAndEndsWhenAllHaveEnded) {
    rx::Subject<int> a, b;
    Recorder<int> r;
    // Return(0) delivers during subscription, so 0 precedes everything pushed below. Its
    // completion does not end the merge while a and b are open.
    r.Attach(a.Merge(b, rx::Return(0)));
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    b.OnNext(3);
    EXPECT_EQ(r.values, (Ints{0, 1, 2, 3}));
    EXPECT_EQ(r.completed, 0);
    b.OnCompleted();
    EXPECT_EQ(r.completed, 1);

    rx::Subject<int> c, d;
    Recorder<int> failing;
    failing.Attach(rx::Merge<int>({c, d}));
    // Unlike a completion, one error ends the whole merge and releases the remaining source.
    c.OnError(std::make_exception_ptr(std::runtime_error("c broke")));
    EXPECT_EQ(failing.errors, (std::vector<std::string>{"c broke"}));
    EXPECT_FALSE(d.HasObservers());
}

TEST_F(OperatorTest, DoSeesValuesFirstAndFinallyRunsOnceAtTheEnd) {
    std::vector<std::string> log;
    rx::Subject<int> source;
    // Finally sits downstream of Do and wraps the subscriber's end, so "finally" is logged after
    // "completed".
    auto d = source.Do([&](int v) { log.push_back("do " + std::to_string(v)); })
                 .DoOnSubscribe([&] { log.push_back("subscribed"); })
                 .Finally([&] { log.push_back("finally"); })
                 .Subscribe([&](int v) { log.push_back("got " + std::to_string(v)); }, nullptr,
                            [&] { log.push_back("completed"); });
    source.OnNext(1);
    source.OnCompleted();
    // The stream has already ended, so this late Dispose must not run the final action a second
    // time.
    d.Dispose();
    EXPECT_EQ(log,
              (std::vector<std::string>{"subscribed", "do 1", "got 1", "completed", "finally"}));

    int finallies = 0;
    // The final action runs inside Subscribe, because a finished source ends the new subscription
    // at once.
    auto live = source.Finally([&] { ++finallies; }).Subscribe();  // source already completed
    EXPECT_EQ(finallies, 1);
    rx::Subject<int> open;
    auto disposed = open.Finally([&] { ++finallies; }).Subscribe();
    // This source never ends, so disposal is what triggers the final action; the repeated call
    // leaves the count at 2.
    disposed.Dispose();
    disposed.Dispose();
    EXPECT_EQ(finallies, 2);
}

TEST_F(OperatorTest, TakeUntilCompletesAtTheOthersFirstValue) {
    rx::Subject<int> source;
    rx::Subject<rx::Unit> stop;
    Recorder<int> r;
    r.Attach(source.TakeUntil(stop));
    source.OnNext(1);
    // Completion releases both sides, so neither source nor stop keeps an observer.
    stop.OnNext({});
    source.OnNext(2);
    EXPECT_EQ(r.values, (Ints{1}));
    EXPECT_EQ(r.completed, 1);
    EXPECT_FALSE(source.HasObservers());
    EXPECT_FALSE(stop.HasObservers());
}

// --- error rules ---------------------------------------------------------------------------

TEST_F(OperatorTest, ThrowingSelectorEndsTheSubscriptionWithItsError) {
    rx::Subject<int> source;
    Recorder<int> r;
    r.Attach(source.Select([](int v) {
        if (v == 2)
            throw std::runtime_error("bad 2");
        return v;
    }));
    Publish(source, {1, 2, 3});
    EXPECT_EQ(r.values, (Ints{1}));
    EXPECT_EQ(r.errors, (std::vector<std::string>{"bad 2"}));
    EXPECT_FALSE(source.HasObservers());
    // The recorder has an error handler, so the fixture's list has to stay empty.
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(OperatorTest, ThrowingHandlerEndsOnlyItsOwnSubscription) {
    rx::Subject<int> source;
    std::vector<std::string> errors;
    Ints thrower, other;
    auto d = source.Subscribe(
        [&](int v) {
            thrower.push_back(v);
            if (v == 2)
                throw std::runtime_error("handler failed");
        },
        [&](std::exception_ptr e) { errors.push_back(What(e)); });
    source.Subscribe([&](int v) { other.push_back(v); });
    // The first handler fails on 2, yet the second subscriber still receives 2 and 3, and the
    // publisher sees no exception.
    EXPECT_NO_THROW(Publish(source, {1, 2, 3}));
    EXPECT_EQ(thrower, (Ints{1, 2}));
    EXPECT_EQ(other, (Ints{1, 2, 3}));
    EXPECT_EQ(errors, (std::vector<std::string>{"handler failed"}));
    EXPECT_TRUE(d.IsDisposed());
}

TEST_F(OperatorTest, ErrorsNobodyHandlesAreReportedNotThrown) {
    rx::Subject<int> source;
    source.Subscribe([](int v) {
        if (v == 1)
            throw std::runtime_error("no handler");
    });
    // Has no error handler, so it is the one that reports "source failed".
    source.Select([](int) { return 0; }).Subscribe();
    source.Subscribe(
        [](int) {},
        [](std::exception_ptr) { throw std::runtime_error("handler of errors failed"); });
    // The first subscription fails and ends here, so it does not report the source's error as well
    // in the next step.
    EXPECT_NO_THROW(source.OnNext(1));
    EXPECT_NO_THROW(source.OnError(std::make_exception_ptr(std::runtime_error("source failed"))));
    // The last entry is the exception thrown by the error handler itself, not the source error it
    // was given.
    EXPECT_EQ(unhandled, (std::vector<std::string>{"no handler", "source failed",
                                                   "handler of errors failed"}));
}

TEST_F(OperatorTest, ThrowingSubscribeFunctionBecomesOnError) {
    // The return type is spelled out because the body only throws, which would otherwise deduce
    // void.
    auto broken = rx::Create<int>([](const rx::Observer<int>&) -> rx::Disposable {
        throw std::runtime_error("cannot start");
    });
    Recorder<int> r;
    auto d = r.Attach(broken);
    EXPECT_EQ(r.errors, (std::vector<std::string>{"cannot start"}));
    EXPECT_TRUE(d.IsDisposed());
}

TEST_F(OperatorTest, SubscriptionEndsAsDisposedAfterCompletion) {
    Recorder<int> r;
    // Return delivers and completes within Attach, so the handle comes back already disposed.
    auto d = r.Attach(rx::Return(1));
    EXPECT_TRUE(d.IsDisposed());
    auto never = rx::Never<int>().Subscribe();
    EXPECT_FALSE(never.IsDisposed());
}

}  // namespace
