/*
 * Checks how the combining operators build one output from the latest values of several sources:
 * when the first result appears, what later changes emit and how the stream ends. Properties
 * deliver a value on subscription, so they give a result inside Attach, while subjects stay silent
 * until pushed, which lets a test hold one source back. Recorders collect the output, and the
 * order of the writes decides the expected sequence.
 */
#include "RxTest.h"

#include "platform/rx/CombineLatest.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace {

using Bools = std::vector<bool>;
class CombineLatestTest : public RxTest {};

TEST_F(CombineLatestTest, AllFalseOverPropertiesIsComputedAtOnceThenOnEveryChange) {
    rx::ReactiveProperty<bool> a(false), b(false), c(true);
    Recorder<bool> allFalse, allTrue;
    allFalse.Attach(rx::CombineLatestAllFalse({a, b, c}));
    allTrue.Attach(rx::CombineLatestAllTrue({a, b, c}));
    // Results are not deduplicated: allFalse turns true here, then the three writes below yield
    // false three times running.
    c.SetValue(false);
    a.SetValue(true);
    b.SetValue(true);
    c.SetValue(true);
    EXPECT_EQ(allFalse.values, (Bools{false, true, false, false, false}));
    EXPECT_EQ(allTrue.values, (Bools{false, false, false, false, true}));
}

TEST_F(CombineLatestTest, WaitsUntilEveryStreamHasDelivered) {
    rx::Subject<bool> a, b;
    Recorder<bool> r;
    r.Attach(rx::CombineLatestAllFalse({a, b}));
    a.OnNext(false);
    a.OnNext(true);
    EXPECT_TRUE(r.values.empty());
    // The first value of b completes the set. The earlier false of a was replaced by true, so the
    // first result comes from (true, false).
    b.OnNext(false);
    a.OnNext(false);
    EXPECT_EQ(r.values, (Bools{false, true}));
}

TEST_F(CombineLatestTest, EmptyListNeverEmits) {
    Recorder<bool> r;
    r.Attach(rx::CombineLatestAllFalse({}));
    EXPECT_TRUE(r.values.empty());
}

TEST_F(CombineLatestTest, EndsWhenAllCompleteOrOneCompletesWithoutAValue) {
    rx::Subject<int> a, b;
    Recorder<std::vector<int>> r;
    r.Attach(rx::CombineLatest<int>({a, b}));
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    // A completed source keeps its last value in play: a ended at 1, so 3 from b still gives {1,
    // 3}.
    b.OnNext(3);
    EXPECT_EQ(r.values, (std::vector<std::vector<int>>{{1, 2}, {1, 3}}));
    EXPECT_EQ(r.completed, 0);
    b.OnCompleted();
    EXPECT_EQ(r.completed, 1);

    rx::Subject<int> c, silent;
    Recorder<std::vector<int>> never;
    never.Attach(rx::CombineLatest<int>({c, silent}));
    // A source that ends without a value makes any combination impossible, so the result completes
    // at once and lets go of c.
    silent.OnCompleted();
    EXPECT_EQ(never.completed, 1);
    EXPECT_FALSE(c.HasObservers());
}

TEST_F(CombineLatestTest, SourcesOfDifferentTypesThroughAFunction) {
    rx::ReactiveProperty<int> count(29);
    rx::ReactiveProperty<bool> unlocked(true);
    rx::ReactiveProperty<std::string> tag("x");
    Recorder<bool> two;
    Recorder<std::string> three;
    two.Attach(rx::CombineLatest(unlocked, count, [](bool u, int n) { return u && n >= 30; }));
    three.Attach(rx::CombineLatest(unlocked, count, tag, [](bool u, int n, const std::string& t) {
        return t + std::to_string(u) + std::to_string(n);
    }));
    // std::to_string prints a bool as 1 or 0, so tag, flag and count read "x130" here and "x030"
    // after the next write.
    count.SetValue(30);
    unlocked.SetValue(false);
    EXPECT_EQ(two.values, (Bools{false, true, false}));
    EXPECT_EQ(three.values, (std::vector<std::string>{"x129", "x130", "x030"}));
}

TEST_F(CombineLatestTest, ThrowingCombinerEndsWithItsError) {
    rx::ReactiveProperty<int> a(1), b(2);
    Recorder<int> r;
    r.Attach(rx::CombineLatest(a, b, [](int x, int y) {
        if (x + y > 3)
            throw std::runtime_error("too big");
        return x + y;
    }));
    // The sum becomes 5 + 2 = 7, so the combiner throws; the exception arrives as an error and
    // both sources are released.
    a.SetValue(5);
    EXPECT_EQ(r.values, (std::vector<int>{3}));
    EXPECT_EQ(r.errors, (std::vector<std::string>{"too big"}));
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
}

}  // namespace
