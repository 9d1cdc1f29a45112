// Waiting for objects, events and countdowns, and routines that a later action cancels.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/CancellerHelper.h"
#include "framework/EnableAwaiter.h"
#include "framework/EventWaiter.h"
#include "framework/FrameDuration.h"
#include "framework/IEnumeratorExtension.h"
#include "framework/WaitForAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/ui/TweenAlpha.h"

namespace Flint::test {
namespace {

using platform::GameObject;
using platform::Routine;
using platform::RoutineRunner;
using Type = CancellerHelper::CancellerType;

// Drives the framework's waiting helpers frame by frame and checks in which frame each one ends. A
// test starts a routine or countdown, which runs to its first suspension at once, then advances
// with Step or Steps and reads a captured flag or counter. Flag is the usual probe: it sets its
// bool once the routine it awaits has ended. Expected values count exact frames, so the order of
// starting, cancelling and stepping is part of each case.
class WaitingTest : public FrameworkFixture {};

// --- EnableAwaiter -------------------------------------------------------------------------------

TEST_F(WaitingTest, WaitForEnableCompletesAtOnceOrWhenTheObjectIsActivated) {
    auto* go = GameObject::Create("Panel");
    auto* awaiter = go->AddComponent<EnableAwaiter>();
    EXPECT_TRUE(awaiter->WaitForEnable().IsCompletedSuccessfully());
    EXPECT_FALSE(awaiter->WaitForDisable().IsCompleted());  // active: waits

    go->SetActive(false);
    // Taken while the object is inactive, so it stays pending until SetActive(true) below.
    auto enable = awaiter->WaitForEnable();
    EXPECT_TRUE(awaiter->WaitForDisable().IsCompleted());
    EXPECT_FALSE(enable.IsCompleted());
    go->SetActive(true);
    EXPECT_TRUE(enable.IsCompletedSuccessfully());
}

// A finished WaitForDisable does not prove that the object is inactive: switching off the awaiter
// component alone ends it too.
TEST_F(WaitingTest, AnyEnableOrDisableEndsAPendingWaitOfEitherKind) {
    auto* go = GameObject::Create("Panel");
    auto* awaiter = go->AddComponent<EnableAwaiter>();
    auto disable = awaiter->WaitForDisable();
    awaiter->SetEnabled(false);  // the component, not the object: the object stays active
    EXPECT_TRUE(disable.IsCompletedSuccessfully());
    EXPECT_TRUE(go->ActiveInHierarchy());
}

TEST_F(WaitingTest, DestroyingTheObjectFailsThePendingWait) {
    auto* go = GameObject::Create("Panel");
    auto* awaiter = go->AddComponent<EnableAwaiter>();
    // Deactivated first, so that the wait is pending and only the destruction can end it.
    go->SetActive(false);
    auto enable = awaiter->WaitForEnable();
    GameObject::Destroy(go);
    Step();
    // Must stop the test here: rethrow_exception below needs a non-null exception pointer.
    ASSERT_TRUE(enable.IsFaulted());
    try {
        std::rethrow_exception(enable.Exception());
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "GameObject is destroyed!");
    }
}

// --- EventWaiter ---------------------------------------------------------------------------------

class Door : public IWaitEvent {
public:
    // Records each question, so the test can check both how often the waiter asked and with what
    // value. The cast throws if the waiter passes on something other than the int it was given.
    bool IsEventFinished(const std::any& evt) override {
        asked.push_back(std::any_cast<int>(evt));
        return open;
    }
    bool open = false;
    std::vector<int> asked;
};

// Takes the inner routine by value so that its own frame keeps it alive; done is a reference and
// has to outlive the routine. An exception from the inner routine leaves done false.
Routine Flag(Routine inner, bool& done) {
    co_await std::move(inner);
    done = true;
}

TEST_F(WaitingTest, EventWaiterChecksAtOnceThenEveryFrame) {
    bool done = false;
    RoutineRunner::Main().StartCoroutine(Flag(EventWaiter::Wait(nullptr), done));
    EXPECT_TRUE(done);  // no target: ends at its first step

    Door door;
    done = false;
    RoutineRunner::Main().StartCoroutine(Flag(EventWaiter::Wait(&door, 3), done));
    Steps(2);
    EXPECT_FALSE(done);
    // Opening the door wakes nobody; the waiter finds out when it asks again in the next frame.
    door.open = true;
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(door.asked, (std::vector<int>{3, 3, 3, 3}));  // at once, then frames 1 to 3
}

// --- Canceller and CancellerHelper ---------------------------------------------------------------

TEST_F(WaitingTest, CancelCancelsOnceAndCallsTheCallbackOnce) {
    int calls = 0;
    Canceller c([&] { ++calls; });
    // Taken before the cancel, to show that a token already handed out sees the later request.
    auto token = c.Token();
    EXPECT_FALSE(token.IsCancellationRequested());
    c.Cancel();
    c.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(calls, 1);
}

TEST_F(WaitingTest, CurrentCollectsCallbacksUntilCancelledThenStartsAfresh) {
    std::vector<std::string> calls;
    auto first = CancellerHelper::Current(Type::RaidHint, [&] { calls.push_back("a"); });
    auto same = CancellerHelper::Current(Type::RaidHint, [&] { calls.push_back("b"); });
    EXPECT_EQ(first, same);
    EXPECT_EQ(CancellerHelper::Current(Type::RaidHint), first);    // no callback: unchanged
    EXPECT_NE(CancellerHelper::Current(Type::SimpleChat), first);  // one per type
    // Passing no callback fetches the pending canceller without adding to it; cancelling then runs
    // a and b in the order they were added.
    CancellerHelper::Current(Type::RaidHint)->Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    // A cancelled canceller is not reused, so a and b are not called a second time when this one
    // is cancelled.
    auto fresh = CancellerHelper::Current(Type::RaidHint, [&] { calls.push_back("c"); });
    EXPECT_NE(fresh, first);
    EXPECT_FALSE(fresh->Token().IsCancellationRequested());
    fresh->Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

// --- IEnumeratorExtension ------------------------------------------------------------------------

Routine Ticking(int& ticks) {
    for (;;) {
        ++ticks;
        co_await platform::NextFrame{};
    }
}

// Ends by itself in the frame after its start, with ticks raised by 2.
Routine Twice(int& ticks) {
    ++ticks;
    co_await platform::NextFrame{};
    ++ticks;
}

// Suspends once before throwing, so the failure comes up in a later frame and not inside
// StartCoroutine.
Routine Broken() {
    co_await platform::NextFrame{};
    throw std::runtime_error("inner failed");
}

// Turns a failure of the inner routine into text the test can compare; caught stays empty when the
// inner routine ends normally.
Routine Catching(Routine inner, std::string& caught) {
    try {
        co_await std::move(inner);
    } catch (const std::exception& e) {
        caught = e.what();
    }
}

TEST_F(WaitingTest, StartWithACancelledTokenNeverRunsTheRoutineAndEndsAfterOneFrame) {
    Canceller c;
    c.Cancel();
    int ticks = 0;
    bool done = false;
    RoutineRunner::Main().StartCoroutine(
        Flag(IEnumeratorExtension::Start(Ticking(ticks), c.Token()), done));
    // Even with nothing to run, the wrapper takes one frame, so the awaiting code does not go on
    // inside StartCoroutine.
    EXPECT_FALSE(done);
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(ticks, 0);
}

TEST_F(WaitingTest, StartEndsWithTheRoutineOrAtOnceWhenCancelled) {
    int ticks = 0;
    bool done = false;
    RoutineRunner::Main().StartCoroutine(
        Flag(IEnumeratorExtension::Start(Twice(ticks), platform::rx::CancellationToken()), done));
    EXPECT_EQ(ticks, 1);
    // The second tick, the end of the wrapper and the end of Flag all fall into this one step;
    // wrapping costs no extra frame.
    Step();
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(done);

    Canceller c;
    ticks = 0;
    done = false;
    RoutineRunner::Main().StartCoroutine(
        Flag(IEnumeratorExtension::Start(Ticking(ticks), c.Token()), done));
    Steps(2);
    // One tick at the start and one for each of the two steps.
    EXPECT_EQ(ticks, 3);
    c.Cancel();
    Step();
    EXPECT_TRUE(done);
    // Read after the step that ends the wrapper, so the check is that no tick follows the end; it
    // does not settle whether the cancelling frame itself ticks.
    const int atCancel = ticks;
    Steps(2);
    EXPECT_EQ(ticks, atCancel);  // not advanced again

    std::string caught;
    // An exception of the wrapped routine has to reach whoever awaits the wrapper, with its
    // message unchanged.
    RoutineRunner::Main().StartCoroutine(
        Catching(IEnumeratorExtension::Start(Broken(), platform::rx::CancellationToken()), caught));
    Steps(2);
    EXPECT_EQ(caught, "inner failed");
}

TEST_F(WaitingTest, StoppingTheWaitingRoutineStopsTheWrappedOne) {
    int ticks = 0;
    bool done = false;
    auto handle = RoutineRunner::Main().StartCoroutine(
        Flag(IEnumeratorExtension::Start(Ticking(ticks), platform::rx::CancellationToken()), done));
    Step();
    // The handle belongs to the outer Flag routine; the ticking one sits two levels below and must
    // stop with it, or it would go on with nobody waiting.
    RoutineRunner::Main().StopCoroutine(handle);
    const int atStop = ticks;
    Steps(2);
    EXPECT_EQ(ticks, atStop);
}

// --- FrameDuration -------------------------------------------------------------------------------

TEST_F(WaitingTest, FrameDurationCountsGameTimeAndEndsInTheFirstFrameWithNoTimeLeft) {
    FrameDuration d;
    int finished = 0;
    d.Start(0.1f, [&] { ++finished; });
    EXPECT_TRUE(d.isRunningCount);
    d.Start(5.0f, [&] { finished += 100; });  // ignored while running
    Steps(3, 0.04f);  // 0.12 s of game time, seen at the frame after it ran out
    EXPECT_EQ(finished, 0);
    Step(0.04f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(d.isRunningCount);
    d.ResetCountDown(1.0f);  // after the end: nothing
    Steps(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(WaitingTest, FrameDurationOfZeroFinishesInsideStartAndStopSkipsTheCallback) {
    FrameDuration d;
    int finished = 0;
    // With nothing to count, the callback runs before Start returns, so a caller must have its own
    // state ready before calling Start.
    d.Start(0.0f, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(d.isRunningCount);

    d.Start(0.1f, [&] { ++finished; });
    Step(0.04f);
    // Stopped after 0.04 of 0.1 s. The five steps that follow add 0.2 s, enough to have finished
    // it, so the unchanged count shows that the callback was dropped.
    d.Stop();
    EXPECT_FALSE(d.isRunningCount);
    Steps(5, 0.04f);
    EXPECT_EQ(finished, 1);
}

TEST_F(WaitingTest, FrameDurationPausesWithGameTimeAndTakesAResetWhileRunning) {
    FrameDuration d;
    int finished = 0;
    d.Start(0.1f, [&] { ++finished; });
    // At scale 0 the ten steps add no game time; at scale 1 they would make 0.4 s and finish the
    // 0.1 s countdown.
    platform::Time::SetTimeScale(0.0f);
    Steps(10, 0.04f);
    EXPECT_TRUE(d.isRunningCount);
    platform::Time::SetTimeScale(1.0f);
    // Replaces the time left and keeps the callback given to Start. Six steps make 0.24 s, still
    // short of 0.3; eight make 0.32, and the ninth leaves a frame in which to notice it.
    d.ResetCountDown(0.3f);
    Steps(6, 0.04f);
    EXPECT_EQ(finished, 0);
    Steps(3, 0.04f);
    EXPECT_EQ(finished, 1);
}

TEST_F(WaitingTest, FrameDurationRunsOnTheApplicationHostAndStopsWhenDestroyed) {
    platform::RoutineRunner appHost;
    // The host is supplied by a function that refers to the local appHost, so it has to be cleared
    // before this test returns.
    FrameDuration::SetHost([&] { return &appHost; });
    int finished = 0;
    {
        // The inner scope destroys the countdown while it is running; its routine must leave the
        // host with it, as the callback would otherwise run for an object that is gone.
        FrameDuration d;
        d.Start(0.1f, [&] { ++finished; });
        EXPECT_EQ(appHost.RunningCoroutineCount(), 1);
    }
    EXPECT_EQ(appHost.RunningCoroutineCount(), 0);
    Steps(5, 0.04f);
    EXPECT_EQ(finished, 0);
    FrameDuration::SetHost({});
}

// --- WaitForAnimation ----------------------------------------------------------------------------

// A stand-in tween: plays while enabled and disables itself when done.
class FakeTween : public platform::Behaviour {};

TEST_F(WaitingTest, WaitForAnimationIsFinishedOnceNoElementStillPlays) {
    // Static, so that repeating the test in one process does not add the kind twice.
    static const bool registered = [] {
        WaitForAnimation::AddKind([](const platform::Component& c) -> std::optional<bool> {
            if (auto* t = dynamic_cast<const FakeTween*>(&c))
                return t->Enabled();
            // No value means the component is not of this kind, which differs from false, a known
            // animation that has stopped.
            return std::nullopt;
        });
        return true;
    }();
    (void)registered;
    EXPECT_TRUE(WaitForAnimation({}).finished());

    auto* go = GameObject::Create("Tweens");
    auto* tween = go->AddComponent<FakeTween>();
    platform::Component* other = go->GetTransform();  // not an animation kind: ignored
    // The transform and the null entry are passed over, so the tween alone decides.
    WaitForAnimation wait({other, tween, nullptr});
    EXPECT_FALSE(wait.finished());
    tween->SetEnabled(false);
    EXPECT_TRUE(wait.finished());
}

// Adds no kind of its own: TweenAlpha has to be recognised without any registration by the test.
TEST_F(WaitingTest, WaitForAnimationKnowsTheToolkitsTweens) {
    auto* go = GameObject::Create("Fade");
    auto* fade = go->AddComponent<platform::ui::TweenAlpha>();
    fade->SetEnabled(true);
    WaitForAnimation wait({fade});
    EXPECT_FALSE(wait.finished());
    fade->SetEnabled(false);
    EXPECT_TRUE(wait.finished());
}

}  // namespace
}  // namespace Flint::test
