/*
 * Pins down the ownership rules of disposables and their containers by counting how often a
 * cleanup action runs. The containers differ in what they do with an item they already hold, but
 * they share one rule: an item handed over after the container was disposed is disposed
 * immediately. Each expected count therefore depends on whether the item arrived before or after
 * Dispose.
 */
#include "RxTest.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/rx/SingleAssignmentDisposable.h"

namespace {

// The action captures this, so a Counted has to outlive the disposables it makes; the tests
// declare it before the containers.
struct Counted {
    int disposals = 0;
    rx::Disposable Make() {
        return rx::Disposable::Create([this] { ++disposals; });
    }
};

TEST(DisposableTest, DisposeRunsOnceAcrossCopies) {
    Counted c;
    auto d = c.Make();
    auto copy = d;
    d.Dispose();
    copy.Dispose();
    EXPECT_EQ(c.disposals, 1);
    EXPECT_TRUE(copy.IsDisposed());
    // A default-constructed disposable holds no action and already reports itself disposed.
    EXPECT_TRUE(rx::Disposable().IsDisposed());
}

TEST(DisposableTest, CompositeClearKeepsTheGroupUsableDisposeEndsIt) {
    Counted a, b, c, late;
    rx::CompositeDisposable group;
    group.Add(a.Make());
    group.Add(b.Make());
    EXPECT_EQ(group.Count(), 2u);

    group.Clear();
    EXPECT_EQ(a.disposals + b.disposals, 2);
    EXPECT_FALSE(group.IsDisposed());
    // Clear emptied the group without ending it, so a new member is kept alive until Dispose.
    c.Make().AddTo(group);
    EXPECT_EQ(c.disposals, 0);

    group.Dispose();
    EXPECT_EQ(c.disposals, 1);
    group.Add(late.Make());  // adding to a disposed group disposes at once
    EXPECT_EQ(late.disposals, 1);
    EXPECT_EQ(group.Count(), 0u);
}

TEST(DisposableTest, CompositeRemoveDisposesOnlyItsMember) {
    Counted a, stranger;
    rx::CompositeDisposable group;
    auto d = a.Make();
    group.Add(d);
    // Remove reports false for a non-member and leaves it undisposed; the caller still owns it.
    EXPECT_FALSE(group.Remove(stranger.Make()));
    EXPECT_TRUE(group.Remove(d));
    EXPECT_EQ(a.disposals, 1);
    EXPECT_EQ(stranger.disposals, 0);
}

TEST(DisposableTest, CompositeInsideCompositeIsDisposedWithIt) {
    Counted a;
    rx::CompositeDisposable outer, inner;
    inner.Add(a.Make());
    // The outer group holds a handle to inner, so clearing outer ends inner for good instead of
    // just emptying it.
    outer.Add(inner.AsDisposable());
    outer.Clear();
    EXPECT_EQ(a.disposals, 1);
    EXPECT_TRUE(inner.IsDisposed());
}

TEST(DisposableTest, SerialSlotDisposesThePreviousAndLateArrivals) {
    Counted a, b, late;
    rx::SerialDisposable slot;
    slot.SetDisposable(a.Make());
    slot.SetDisposable(b.Make());
    EXPECT_EQ(a.disposals, 1);
    EXPECT_EQ(b.disposals, 0);
    slot.Dispose();
    EXPECT_EQ(b.disposals, 1);
    slot.SetDisposable(late.Make());
    EXPECT_EQ(late.disposals, 1);
}

TEST(DisposableTest, SingleAssignmentTakesOneItemOnly) {
    Counted a, b;
    rx::SingleAssignmentDisposable slot;
    slot.Dispose();
    slot.SetDisposable(a.Make());  // disposed before the assignment: the item goes at once
    EXPECT_EQ(a.disposals, 1);
    // The slot counts the first assignment even though that item was disposed on arrival, so a
    // second one is a logic error.
    EXPECT_THROW(slot.SetDisposable(b.Make()), std::logic_error);
}

}  // namespace
