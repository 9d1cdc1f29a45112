/*
 * Checks properties that hold a value and announce changes to it. A subscriber first receives the
 * current value, then each write that differs from the one before, so the expected lists follow
 * from comparing neighbouring writes. The read-only variant is fed by a stream instead of by
 * SetValue, may start without a value, and completes when its source does.
 */
#include "RxTest.h"

#include <cmath>
#include <memory>

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/ReadOnlyReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace {

using Ints = std::vector<int>;
class ReactivePropertyTest : public RxTest {};

TEST_F(ReactivePropertyTest, SubscriberGetsCurrentValueThenDistinctChanges) {
    rx::ReactiveProperty<int> p(1);
    Recorder<int> r;
    r.Attach(p);
    // The property starts at 1, so the first write is no change, and neither is the second 2. With
    // the initial value the recorder gets 1, 2, 3, 1.
    for (int v : {1, 2, 2, 3, 1})
        p.SetValue(v);
    EXPECT_EQ(r.values, (Ints{1, 2, 3, 1}));
    EXPECT_EQ(p.Value(), 1);
}

TEST_F(ReactivePropertyTest, SkipFormsGiveLaterChangesOnly) {
    rx::ReactiveProperty<int> p(1);
    Recorder<int> skipLatest, skipOne;
    skipLatest.Attach(p.SkipLatestValueOnSubscribe());
    skipOne.Attach(p.Skip(1));
    // Equal to the current value, so it is not published; otherwise Skip(1) would still look right
    // while both lists gained a 1.
    p.SetValue(1);
    p.SetValue(2);
    EXPECT_EQ(skipLatest.values, (Ints{2}));
    EXPECT_EQ(skipOne.values, (Ints{2}));
}

TEST_F(ReactivePropertyTest, ForcedNotificationRepublishesAnEqualValue) {
    rx::ReactiveProperty<std::string> p("vip");
    Recorder<std::string> r;
    r.Attach(p.SkipLatestValueOnSubscribe());
    // Bypasses the equality check; a plain SetValue with the same text would publish nothing.
    p.SetValueAndForceNotify("vip");
    EXPECT_EQ(r.values, (std::vector<std::string>{"vip"}));
}

TEST_F(ReactivePropertyTest, WriteMadeByAFirstHandlerCallReachesThatSubscriber) {
    rx::ReactiveProperty<int> p(0);
    Ints seen;
    // The write happens while Subscribe is still handing over the initial value. It must reach
    // this subscriber although the subscription is not yet finished. The guard on 0 ends the
    // recursion.
    p.Subscribe([&](int v) {
        seen.push_back(v);
        if (v == 0)
            p.SetValue(5);
    });
    EXPECT_EQ(seen, (Ints{0, 5}));
}

TEST_F(ReactivePropertyTest, DisposeCompletesCurrentAndLaterSubscribers) {
    rx::ReactiveProperty<int> p(1);
    Recorder<int> before, after;
    before.Attach(p);
    p.Dispose();
    // A write after Dispose reaches nobody, and the late subscriber gets a completion without any
    // value.
    p.SetValue(2);
    after.Attach(p);
    EXPECT_EQ(before.values, (Ints{1}));
    EXPECT_EQ(before.completed, 1);
    EXPECT_TRUE(after.values.empty());
    EXPECT_EQ(after.completed, 1);
    EXPECT_TRUE(p.IsDisposed());
}

TEST_F(ReactivePropertyTest, ReplacedPropertyLeavesOldSubscribersSilent) {
    rx::ReactiveProperty<int> member(1);
    Recorder<int> r;
    r.Attach(member);
    // Assignment swaps in another property. The recorder stays with the old one, so it hears
    // neither 7 nor 8 and is not completed either.
    member = rx::ReactiveProperty<int>(7);
    member.SetValue(8);
    EXPECT_EQ(r.values, (Ints{1}));
    EXPECT_EQ(r.completed, 0);
}

struct NoEquality {
    int id;
};

TEST_F(ReactivePropertyTest, ValuesWithoutEqualityOrCopies) {
    rx::ReactiveProperty<NoEquality> plain(NoEquality{1});
    int notes = 0;
    plain.Subscribe([&](const NoEquality&) { ++notes; });
    plain.SetValue(NoEquality{1});  // cannot be compared: every write is a change
    EXPECT_EQ(notes, 2);

    // A move-only type that starts as a null pointer, which the handler records as -1; handlers
    // receive a reference, so no copy is needed.
    rx::ReactiveProperty<std::unique_ptr<int>> owned;
    Ints seen;
    owned.Subscribe([&](const std::unique_ptr<int>& v) { seen.push_back(v ? *v : -1); });
    owned.SetValue(std::make_unique<int>(4));
    EXPECT_EQ(seen, (Ints{-1, 4}));

    auto shared = std::make_shared<int>(3);
    rx::ReactiveProperty<std::shared_ptr<int>> ref(shared);
    int refNotes = 0;
    ref.Subscribe([&](const std::shared_ptr<int>&) { ++refNotes; });
    ref.SetValue(shared);                    // same record: no change
    ref.SetValue(std::make_shared<int>(3));  // equal content, another record: a change
    // One note for the initial value and one for the new record: shared pointers compare by
    // address, not by content.
    EXPECT_EQ(refNotes, 2);
}

TEST_F(ReactivePropertyTest, RewritingNaNStaysQuiet) {
    rx::ReactiveProperty<float> p(std::nanf(""));
    int notes = 0;
    p.Subscribe([&](float) { ++notes; });
    // NaN is unequal to itself under ==, so a plain comparison would report this as a change. The
    // second note comes from -0.0f, and 0.0f then counts as equal to it.
    p.SetValue(std::nanf(""));
    p.SetValue(-0.0f);
    p.SetValue(0.0f);
    EXPECT_EQ(notes, 2);
}

TEST_F(ReactivePropertyTest, ReadOnlyPropertyFollowsItsSourceDistinctly) {
    rx::Subject<int> source;
    auto p = source.Select([](int v) { return v / 10; }).ToReadOnlyReactiveProperty();
    Recorder<int> r;
    r.Attach(p);
    EXPECT_FALSE(p.HasValue());
    // Before the source delivers, Value() gives a default-constructed value, so HasValue() is what
    // tells a real 0 from none.
    EXPECT_EQ(p.Value(), 0);
    // Division gives 1, 1 and 2, and the repeat is dropped.
    for (int v : {10, 11, 20})
        source.OnNext(v);
    EXPECT_EQ(r.values, (Ints{1, 2}));
    EXPECT_EQ(p.Value(), 2);

    Recorder<int> late;
    late.Attach(p);
    EXPECT_EQ(late.values, (Ints{2}));
    { rx::ReadOnlyReactiveProperty<int> scoped(source); }
    EXPECT_TRUE(source.HasObservers());  // p still follows
    source.OnCompleted();
    EXPECT_EQ(r.completed, 1);
}

TEST_F(ReactivePropertyTest, ReadOnlyPropertyOverAPropertyHasItsValueAtOnce) {
    rx::ReactiveProperty<int> level(3);
    rx::ReadOnlyReactiveProperty<int> shown(level.Select([](int v) { return v * 2; }));
    // The source property delivers 3 on subscription, so 6 is there as soon as the constructor
    // returns.
    EXPECT_EQ(shown.Value(), 6);
    level.SetValue(4);
    EXPECT_EQ(shown.Value(), 8);
    // Disposing the derived property also ends its subscription to the source.
    shown.Dispose();
    EXPECT_FALSE(level.HasObservers());
}

}  // namespace
