/*
 * Pins the edge behaviour of the base types: integer arithmetic at its limits, events whose list
 * changes while they fire, insertion-ordered maps and two random generators. The event tests
 * append to a log from their handlers and compare it after a firing, so a wrong order, a missing
 * call and an extra call all show. The static random generator and the device clock are shared
 * state, so tests seed or fix them before relying on exact values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/Event.h"
#include "platform/base/Hook.h"
#include "platform/base/IntMath.h"
#include "platform/base/OrderedMap.h"
#include "platform/base/OverflowException.h"
#include "platform/base/Random.h"
#include "platform/base/SystemRandom.h"

using namespace platform;

// Three policies for a result that does not fit: Checked throws, Wrap keeps the low bits and
// Saturate clamps to the nearest limit.
TEST(IntMath, CheckedWrappingAndSaturating) {
    EXPECT_EQ(IntMath::CheckedAdd(INT32_MAX - 1, 1), INT32_MAX);
    EXPECT_THROW(IntMath::CheckedAdd(INT32_MAX, 1), OverflowException);
    EXPECT_THROW(IntMath::CheckedSub(INT32_MIN, 1), OverflowException);
    // 65536 * 65536 is 2^32, one bit too wide. Its low 32 bits are zero, which is what WrapMul
    // returns below.
    EXPECT_THROW(IntMath::CheckedMul(65536, 65536), OverflowException);
    EXPECT_THROW(IntMath::CheckedNeg(INT32_MIN), OverflowException);
    EXPECT_THROW(IntMath::CheckedAdd(uint32_t{UINT32_MAX}, uint32_t{1}), OverflowException);
    EXPECT_EQ(IntMath::WrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(IntMath::WrapMul(65536, 65536), 0);
    // INT32_MIN has no positive counterpart: its negation, 2^31, wraps back to itself.
    EXPECT_EQ(IntMath::WrapNeg(INT32_MIN), INT32_MIN);
    EXPECT_EQ(IntMath::WrapSub(INT64_MIN, int64_t{1}), INT64_MAX);
    struct Case {
        double in;
        int32_t saturated;
    };
    // Fractions are cut toward zero before the limit applies, so 1.9 gives 1 and -1.9 gives -1.
    // NaN has no nearest limit and becomes 0.
    const Case cases[] = {{1.9, 1},
                          {-1.9, -1},
                          {3e9, INT32_MAX},
                          {-3e9, INT32_MIN},
                          {std::numeric_limits<double>::quiet_NaN(), 0},
                          {2147483647.9, INT32_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(IntMath::SaturateToInt32(c.in), c.saturated) << c.in;
    // The range check concerns the truncated value: -2147483648.9 cuts to INT32_MIN and fits,
    // while 2147483648.0 is one past the maximum.
    EXPECT_EQ(IntMath::CheckedToInt32(-2147483648.9), INT32_MIN);
    EXPECT_THROW(IntMath::CheckedToInt32(2147483648.0), OverflowException);
    EXPECT_THROW(IntMath::CheckedToInt32(std::numeric_limits<double>::infinity()),
                 OverflowException);
    // Shift counts are taken modulo the width: 65 on 64 bits shifts by 1, and 33 on 32 bits also
    // shifts by 1. The right shift keeps the sign, so -8 becomes -4.
    EXPECT_EQ(IntMath::ShiftLeft(uint64_t{1}, 65), uint64_t{2});
    EXPECT_EQ(IntMath::ShiftLeft(int32_t{1}, 31), INT32_MIN);
    EXPECT_EQ(IntMath::ShiftRight(int32_t{-8}, 33), -4);
}

TEST(Event, HandlersRunInOrderAndRemovalWhileFiringIsSafe) {
    Event<int> e;
    std::vector<std::string> log;
    // Declared ahead of the handlers because these capture the tokens by reference; the first
    // handler is subscribed before second has its value.
    SubscriptionToken second = 0, third = 0;
    e.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        e.Unsubscribe(second);  // not yet reached: skipped in this firing
        e.Subscribe([&](int) { log.push_back("late"); });  // first runs in the next firing
    });
    second = e.Subscribe([&](int) { log.push_back("second"); });
    third = e.Subscribe([&](int v) {
        log.push_back("third" + std::to_string(v));
        e.Unsubscribe(third);  // removing itself while running
    });
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "third1"}));
    log.clear();
    // The first handler adds another "late" here, but it is not heard: this firing calls just the
    // one added during Invoke(1).
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first2", "late"}));
    EXPECT_FALSE(e.Unsubscribe(second));
    // An empty handler is refused with token 0, so the list stays as it was.
    EXPECT_EQ(e.Subscribe(nullptr), 0u);
    e.Clear();
    EXPECT_TRUE(e.Empty());
    e.Invoke(3);
}

// A firing copies a short list to the stack and a longer one to the heap: both keep the rules.
TEST(Event, FiringRulesHoldForShortAndLongLists) {
    for (int count : {2, 4, 5, 9}) {
        SCOPED_TRACE(count);
        Event<> e;
        std::vector<int> log;
        std::vector<SubscriptionToken> tokens;
        // The handlers read tokens when the event fires, after the loop has filled it, so
        // tokens.back() is the last handler and not the one being added.
        for (int i = 0; i < count; ++i) {
            tokens.push_back(e.Subscribe([&, i] {
                log.push_back(i);
                if (i == 0) {
                    e.Unsubscribe(tokens.back());  // the last one, not reached yet
                    e.Subscribe([&] { log.push_back(100); });
                }
                if (i == 1)
                    e.Unsubscribe(tokens[1]);  // itself, while running
            }));
        }
        e.Invoke();
        // With count 5, handler 0 removes 4 before its turn and handler 1 removes itself after
        // logging, so the first firing logs 0, 1, 2, 3.
        std::vector<int> first;
        for (int i = 0; i < count - 1; ++i)
            first.push_back(i);
        EXPECT_EQ(log, first);
        log.clear();
        e.Invoke();
        // With count 5 the second firing logs 0, 2, 3, 100. With count 2, handler 1 is also the
        // last one and does not run at all, which leaves 0, 100.
        std::vector<int> second{0};
        for (int i = 2; i < count - 1; ++i)
            second.push_back(i);
        second.push_back(100);  // added in the first firing; the second's addition waits
        EXPECT_EQ(log, second);
    }
}

// The list is read in place while it fires: a handler may destroy it (its owner went), clear it,
// or fire it again, and the firing under way keeps to what it started with.
TEST(Event, AFiringSurvivesItsListGoingAndSeesRemovalsAtOnce) {
    std::vector<std::string> log;
    auto owned = std::make_unique<Event<>>();
    owned->Subscribe([&] {
        log.push_back("first");
        owned.reset();  // destroyed by its own handler
    });
    owned->Subscribe([&] { log.push_back("second"); });
    // Destroying the event does not cut its firing short, whereas Clear() in the second half of
    // this test does.
    owned->Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"})) << "as a snapshot would";

    log.clear();
    Event<int> e;
    e.Subscribe([&](int depth) {
        log.push_back("outer" + std::to_string(depth));
        if (depth == 0) {
            e.Subscribe([&](int d) { log.push_back("added" + std::to_string(d)); });
            e.Invoke(1);  // a nested firing is a next firing: it calls the one just added
            EXPECT_EQ(e.Count(), 3u);
            e.Clear();  // the rest of this firing calls nobody
            EXPECT_TRUE(e.Empty());
        }
    });
    e.Subscribe([&](int d) { log.push_back("last" + std::to_string(d)); });
    // Invoke(0) logs outer0, and its nested Invoke(1) logs outer1, last1 and added1. Clear() then
    // drops the rest of the outer firing, so last0 is missing.
    e.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer0", "outer1", "last1", "added1"}));
    const SubscriptionToken again = e.Subscribe([](int) {});
    EXPECT_TRUE(e.Unsubscribe(again));
    EXPECT_TRUE(e.Empty()) << "the cleared entries went once the firing ended";
}

TEST(Event, HookAnswersWithTheLastHandlersValue) {
    Hook<int(int)> changeDamage;
    // With no handler the result is an empty optional, which a caller can tell apart from a
    // handler that answered 0.
    EXPECT_FALSE(changeDamage.Invoke(10).has_value());
    changeDamage.Subscribe([](int d) { return d * 2; });
    auto last = changeDamage.Subscribe([](int d) { return d + 1; });
    EXPECT_EQ(changeDamage.Invoke(10), 11);  // no chaining: 10 + 1, not 20 + 1
    changeDamage.Unsubscribe(last);
    EXPECT_EQ(changeDamage.Invoke(10), 20);
}

TEST(OrderedMap, WriteAgainKeepsFirstPositionAndTakesLastValue) {
    OrderedMap<std::string, int> m;
    Put(m, "b", 1);
    Put(m, "a", 2);
    Put(m, "c", 3);
    // Writing an existing key changes the value in place; a key that was removed and put again,
    // like "a" below, goes to the end.
    Put(m, "b", 4);
    std::vector<std::pair<std::string, int>> seen(m.begin(), m.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"b", 4}, {"a", 2}, {"c", 3}}));
    EXPECT_TRUE(Remove(m, std::string("a")));
    EXPECT_FALSE(Remove(m, std::string("a")));
    Put(m, "a", 5);
    seen.assign(m.begin(), m.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"b", 4}, {"c", 3}, {"a", 5}}));
    int v = 0;
    EXPECT_TRUE(TryGetValue(m, std::string("c"), v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(TryGetValue(m, std::string("zz"), v));
}

TEST(SharedRandom, RangesAndReseeding) {
    Random::InitState(1234);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 1000));
    Random::InitState(1234);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[i]);
    // An empty or reversed range returns its first argument instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
    // The integer upper bound is exclusive, so Range(-1, 2) yields -1, 0 and 1, the three values
    // counted after the loop. The float overload may return its upper bound.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        int r = Random::Range(-1, 2);
        EXPECT_TRUE(r >= -1 && r < 2);
        seen.insert(r);
        float f = Random::Range(0.6f, 1.4f);
        EXPECT_TRUE(f >= 0.6f && f <= 1.4f);
        EXPECT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f + 1e-6f);
        EXPECT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        EXPECT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(seen.size(), 3u);
    int full = Random::Range(INT32_MIN, INT32_MAX);  // span beyond int32 handled in unsigned
    EXPECT_LT(full, INT32_MAX);
    // The state is taken before the draw, so restoring it replays that same draw.
    Random::State s = Random::GetState();
    float a = Random::Value();
    Random::SetState(s);
    EXPECT_EQ(Random::Value(), a);
}

TEST(SystemRandom, SeededStreamMatchesTheKnownSequence) {
    // Fixed numbers pin the algorithm itself; comparing two generators with each other would not
    // notice a changed formula.
    SystemRandom r(0);
    EXPECT_EQ(r.Next(), 1559595546);
    EXPECT_EQ(r.Next(), 1755192844);
    EXPECT_EQ(r.Next(), 1649316166);
    // This is the first draw again, scaled: 1559595546 / 2147483647 is about 0.726243.
    EXPECT_DOUBLE_EQ(SystemRandom(0).NextDouble(), 0.7262432699679598);
    // Negative seeds use their magnitude; the minimum seed does not overflow.
    SystemRandom neg(-5), pos(5);
    EXPECT_EQ(neg.Next(), pos.Next());
    SystemRandom minSeed(INT32_MIN);
    (void)minSeed.Next();
}

TEST(SystemRandom, BoundsAndErrors) {
    SystemRandom r(99);
    for (int i = 0; i < 200; ++i) {
        int a = r.Next(10);
        EXPECT_TRUE(a >= 0 && a < 10);
        int b = r.Next(-5, 5);
        EXPECT_TRUE(b >= -5 && b < 5);
        int c = r.Next(INT32_MIN, INT32_MAX);
        EXPECT_LT(c, INT32_MAX);
        double d = r.NextDouble();
        EXPECT_TRUE(d >= 0.0 && d < 1.0);
    }
    // Zero and equal bounds are valid and return the minimum. A negative maximum or reversed
    // bounds throw, unlike Random::Range above, which returns 7 for (7, 3).
    EXPECT_EQ(r.Next(1), 0);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_THROW(r.Next(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(r.Next(3, 2), ArgumentOutOfRangeException);
    uint8_t bytes[16] = {};
    r.NextBytes(bytes);
    // A clock-seeded generator follows the device clock, so a fixed clock makes it reproducible.
    DeviceClock::SetFixedUtcTicks(638'000'000'000'000'000);
    SystemRandom x, y;
    EXPECT_EQ(x.Next(), y.Next());
    // Ends the fixed time, which later tests in this process would otherwise still read.
    DeviceClock::Reset();
}
