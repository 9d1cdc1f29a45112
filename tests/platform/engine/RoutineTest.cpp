/*
 * Drives coroutine routines frame by frame and checks in which frame each wait resumes, what ends
 * a routine, and that its coroutine frame is destroyed with it. Routines start on the fixture's
 * runner, on the main runner or on a behaviour; the first pass runs inside the start call and
 * later ones only as Step advances the clock. Results come back through counters and logs held by
 * reference, so these must outlive the routines that write to them. Errors that leave a routine
 * collect in Exceptions, and refused starts in Logged.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"

namespace platform::test {
namespace {

class RoutineTest : public EngineFixture {
protected:
    // A member outlives the locals of the test body. Routines still suspended when the body
    // returns may refer to those locals, so they must not be resumed after that.
    RoutineRunner runner;
};

// Counts its passes; `alive` goes false when the frame is destroyed, however the routine ends.
Routine Ticker(int& passes, std::shared_ptr<int> token) {
    // Never ends by itself. The token is a parameter, so it is stored in the coroutine frame, and
    // a weak pointer to it expires exactly when that frame is destroyed.
    for (;;) {
        ++passes;
        co_await NextFrame{};
    }
    (void)token;
}

TEST_F(RoutineTest, CountdownMakesItsFirstPassInTheStartingFrame) {
    // A status countdown: the first step runs inside the start call, with no time elapsed.
    auto countdown = [](int& left, bool& ended) -> Routine {
        // With 300 left, the first pass takes one off and then waits, leaving 299. With 0 the loop
        // is skipped, no wait is reached and the routine finishes inside the start call.
        while (left > 0) {
            --left;
            co_await WaitForSeconds{1};
        }
        ended = true;
    };
    int left = 300;
    bool ended = false;
    Coroutine handle = runner.StartCoroutine(countdown(left, ended));
    EXPECT_EQ(left, 299);
    EXPECT_TRUE(handle.IsRunning());

    int none = 0;
    bool endedAtOnce = false;
    Coroutine done = runner.StartCoroutine(countdown(none, endedAtOnce));
    EXPECT_TRUE(endedAtOnce);  // a duration <= 0 is over before StartCoroutine returns
    EXPECT_FALSE(done.IsRunning());
}

TEST_F(RoutineTest, FrameWaitsResumeInLaterFramesOnly) {
    std::vector<int> frames;
    // Started in frame 1, it resumes in frame 2 and, two frames later, in frame 4. WaitFrames{0}
    // and EndOfFrame do not move on to another frame, so the last entry is 4 again.
    auto routine = [&]() -> Routine {
        frames.push_back(Time::frameCount());
        co_await NextFrame{};
        frames.push_back(Time::frameCount());
        co_await WaitFrames{2};
        frames.push_back(Time::frameCount());
        co_await WaitFrames{0};
        co_await EndOfFrame{};
        frames.push_back(Time::frameCount());
    };
    Step();  // frame 1
    runner.StartCoroutine(routine());
    Steps(4);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 4, 4}));
}

TEST_F(RoutineTest, ScaledWaitsStopUnderTimeScaleZeroRealTimeWaitsDoNot) {
    bool scaledDone = false;
    bool realDone = false;
    // Named: a coroutine lambda's captures live in the closure, which must outlive the routine.
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds{0.5f};
        scaledDone = true;
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        realDone = true;
    };
    runner.StartCoroutine(scaled());
    runner.StartCoroutine(real());
    Time::SetTimeScale(0);
    // Four steps make 0.4 real seconds, short of the 0.5 wait; the fifth step completes it.
    Steps(4, 0.1f);
    EXPECT_FALSE(realDone);
    Step(0.1f);
    EXPECT_TRUE(realDone);
    Steps(20, 0.1f);
    EXPECT_FALSE(scaledDone);

    Time::SetTimeScale(1);
    // The 25 steps at scale zero counted for nothing, so the scaled wait still needs its full 0.5
    // seconds: four steps are too few and the fifth ends it.
    Steps(4, 0.1f);
    EXPECT_FALSE(scaledDone);
    Step(0.1f);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, FixedStepWaitsCountFixedStepsNotFrames) {
    int resumed = 0;
    auto routine = [&]() -> Routine {
        co_await WaitFixedSteps{10};
        ++resumed;
        co_await NextFixedStep{};
        ++resumed;
    };
    runner.StartCoroutine(routine());
    // Each of these frames is exactly one fixed step long, giving nine. The two half-length frames
    // that follow add one step between them, so the wait of ten ends in the eleventh frame.
    Steps(9, 0.02f);
    EXPECT_EQ(resumed, 0);
    Step(0.01f);  // no fixed step in this frame
    EXPECT_EQ(resumed, 0);
    Step(0.01f);  // the tenth
    EXPECT_EQ(resumed, 1);
    Step(0.06f);  // three steps: resumes after the first
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, PredicateAndCustomWaitsAreCheckedAtOnceThenEachFrame) {
    // Holds pointers to the test's variables, so that the test can count the checks and open the
    // gate from outside while the routine is suspended.
    struct Gate : CustomWait {
        int* checks;
        bool* open;
        Gate(int& c, bool& o) : checks(&c), open(&o) {}
        bool KeepWaiting() override {
            ++*checks;
            // True means keep waiting, the opposite sense to the predicate of WaitUntil.
            return !*open;
        }
    };
    bool flag = false;
    bool open = false;
    int checks = 0;
    std::vector<std::string> log;
    auto routine = [&]() -> Routine {
        co_await WaitUntil([] { return true; });  // already true: no wait
        log.push_back("until passed at once");
        co_await WaitUntil([&] { return flag; });
        log.push_back("until");
        co_await WaitWhile([&] { return flag; });
        log.push_back("while");
        co_await Gate(checks, open);
        log.push_back("gate");
    };
    runner.StartCoroutine(routine());
    EXPECT_EQ(log, (std::vector<std::string>{"until passed at once"}));
    Steps(2);
    // One flag drives both waits: setting it ends the WaitUntil and, in the same pass, makes the
    // WaitWhile that follows start waiting.
    flag = true;
    Step();
    EXPECT_EQ(log.back(), "until");
    flag = false;
    Step();
    EXPECT_EQ(log.back(), "while");
    // The gate is awaited in the pass that ended the WaitWhile, and is not asked a second time in
    // that frame. Two more frames bring the count to 3.
    EXPECT_EQ(checks, 1);  // asked once when awaited
    Steps(2);
    EXPECT_EQ(checks, 3);
    open = true;
    Step();
    EXPECT_EQ(log.back(), "gate");
}

Routine Child(std::vector<std::string>& log, bool fail) {
    log.push_back("child start");
    // The wait comes before the throw, so the error arises in a resumed pass and has to travel to
    // the parent from there.
    co_await NextFrame{};
    if (fail) {
        throw std::runtime_error("child failed");
    }
    log.push_back("child end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndAndItsErrorReachesTheParent) {
    std::vector<std::string> log;
    auto parent = [&]() -> Routine {
        co_await Child(log, false);
        log.push_back("parent after child");
        try {
            co_await Child(log, true);
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
        co_await Child(log, true);  // not caught: ends the parent
        log.push_back("unreachable");
    };
    runner.StartCoroutine(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
    // The first step ends the first child and starts the second in the same pass. The next step
    // makes the second child throw, the parent catch it and the third child start.
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent after child",
                                             "child start", "caught child failed", "child start"}));
    // An error caught by the parent is not reported; only one that leaves the outermost routine
    // is.
    EXPECT_TRUE(Exceptions.empty());
    Step();
    EXPECT_EQ(runner.RunningCoroutineCount(), 0);
    ASSERT_EQ(Exceptions.size(), 1u);
    EXPECT_NE(Exceptions[0].find("child failed"), std::string::npos);
}

TEST_F(RoutineTest, ErrorEndsOnlyThatRoutine) {
    int passes = 0;
    runner.StartCoroutine(Ticker(passes, nullptr));
    // The closure is a temporary that dies with this statement while the routine lives on. That
    // works only because the lambda captures nothing.
    runner.StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }());
    Steps(3);
    // One pass in the start call plus one in each of the three frames: the other routine's error
    // cost this one nothing.
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(runner.RunningCoroutineCount(), 1);
    EXPECT_EQ(Exceptions.size(), 1u);
}

// Each way a routine ends; the frame (and its locals) must go at once every time.
TEST_F(RoutineTest, WhatStopsABehavioursRoutines) {
    struct Host : Behaviour {};
    enum class How {
        Disable,
        Deactivate,
        DeactivateParent,
        Destroy,
        DestroyImmediate,
        Handle,
        Name,
        All
    };
    for (How how : {How::Disable, How::Deactivate, How::DeactivateParent, How::Destroy,
                    How::DestroyImmediate, How::Handle, How::Name, How::All}) {
        // Every case gets an empty world, so nothing left from the previous way of stopping can
        // run on.
        Engine::Instance().Reset();
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = GameObject::Create("host", parent);
        auto* host = go->AddComponent<Host>();
        int passes = 0;
        int otherPasses = 0;
        auto token = std::make_shared<int>(0);
        std::weak_ptr<int> watch = token;
        // Moving the token leaves the coroutine frame as its only owner, so the weak pointer can
        // tell when the frame is gone.
        Coroutine handle = host->StartCoroutine("tick", Ticker(passes, std::move(token)));
        host->StartCoroutine("other", Ticker(otherPasses, nullptr));
        Step();
        // One pass in the start call and one in the step.
        ASSERT_EQ(passes, 2);

        switch (how) {
            case How::Disable:
                host->SetEnabled(false);
                break;
            case How::Deactivate:
                go->SetActive(false);
                break;
            case How::DeactivateParent:
                parent->SetActive(false);
                break;
            case How::Destroy:
                GameObject::Destroy(go);
                break;
            case How::DestroyImmediate:
                GameObject::DestroyImmediate(go);
                break;
            case How::Handle:
                host->StopCoroutine(handle);
                break;
            case How::Name:
                host->StopCoroutine("tick");
                break;
            case How::All:
                host->StopAllCoroutines();
                break;
        }
        const int expected = how == How::Destroy ? 3 : 2;  // a deferred destroy lets this frame run
        Steps(3);
        EXPECT_EQ(passes, expected) << static_cast<int>(how);
        EXPECT_FALSE(handle.IsRunning()) << static_cast<int>(how);
        EXPECT_TRUE(watch.expired()) << "frame not destroyed, case " << static_cast<int>(how);
        // Stopping by handle or by name picks out a single routine; every other way ends all
        // routines of the host.
        const bool otherSurvives = how == How::Handle || how == How::Name;
        // A surviving routine makes three more passes and reaches 5, while a stopped one stays at
        // the expected count.
        EXPECT_EQ(otherPasses > expected, otherSurvives) << static_cast<int>(how);
    }
}

TEST_F(RoutineTest, InactiveBehaviourRefusesToStartRoutinesButARunnerAlwaysRuns) {
    struct Host : Behaviour {};
    GameObject* go = GameObject::Create("menu");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    int passes = 0;
    // Calling Ticker only creates the routine; its body first runs when it is started, so a
    // refused start leaves the count at 0.
    Coroutine refused = host->StartCoroutine(Ticker(passes, nullptr));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(Logged.size(), 1u);

    // The manager's runner opens the still-inactive menu.
    RoutineRunner::Main().StartCoroutine([](GameObject* menu) -> Routine {
        co_await NextFrame{};
        menu->SetActive(true);
    }(go));
    Step();
    EXPECT_TRUE(go->ActiveInHierarchy());
}

TEST_F(RoutineTest, RoutineMayStopItselfOrDestroyItsHost) {
    struct Host : Behaviour {};
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int after = 0;
    Coroutine self;
    // The handle is taken by reference because it is assigned only after StartCoroutine returns.
    // The first pass has run by then, so the routine has to wait once before reading it.
    self = host->StartCoroutine([](Host* h, Coroutine& me, int& afterStop) -> Routine {
        co_await NextFrame{};
        h->StopCoroutine(me);
        ++afterStop;  // runs on to the next wait, then ends
        co_await NextFrame{};
        ++afterStop;
    }(host, self, after));
    Steps(3);
    EXPECT_EQ(after, 1);

    int passes = 0;
    host->StartCoroutine([](GameObject* go, int& n) -> Routine {
        ++n;
        co_await NextFrame{};
        // Destroying the host from inside its own routine must not free the frame that is
        // executing. The pass goes on to its next wait, so n reaches 2 but not 3.
        GameObject::DestroyImmediate(go);
        ++n;
        co_await NextFrame{};
        ++n;
    }(host->GetGameObject(), passes));
    Steps(3);
    EXPECT_EQ(passes, 2);
}

TEST_F(RoutineTest, ResetDestroysSuspendedFrames) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    int passes = 0;
    RoutineRunner::Main().StartCoroutine(Ticker(passes, std::move(token)));
    // A second suspended routine on the fixture's runner shows that the reset reaches every
    // runner, not only the main one.
    runner.StartCoroutine([]() -> Routine { co_await WaitForSeconds{100}; }());
    Engine::Instance().Reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(runner.RunningCoroutineCount(), 0);
}

// A handle kept over a reset (the reactive timers' ticker keeps one) reads as ended, also once the
// new world runs routines of its own.
TEST_F(RoutineTest, AHandleFromBeforeAResetNeverNamesARoutineOfTheNewWorld) {
    int passes = 0;
    const Coroutine old = runner.StartCoroutine(Ticker(passes, nullptr));
    Engine::Instance().Reset();
    int fresh = 0;
    const Coroutine now = runner.StartCoroutine(Ticker(fresh, nullptr));
    EXPECT_FALSE(old.IsRunning());
    EXPECT_TRUE(now.IsRunning());
    // The handles must differ even though each names the first routine of its world; if they
    // matched, the old one would appear to be running.
    EXPECT_NE(old, now);
}

// A delayed call stands in for a routine that waits once and then acts: it must keep that routine's
// frame and its place among the routines of the pass, and end as the host's routines end.
TEST_F(RoutineTest, ADelayedCallRunsWhereAWaitOfTheSameLengthWouldResume) {
    std::vector<std::string> order;
    // The tag is taken by value so that it lives in the coroutine frame; a reference to the
    // temporary string made from the literal would dangle after the first wait.
    auto waiter = [](std::vector<std::string>& log, std::string tag, float s) -> Routine {
        co_await WaitForSeconds{s};
        log.push_back(tag + "@" + std::to_string(Time::frameCount()));
    };
    // The call carries only a raw pointer and a number, so whoever starts it must keep the target
    // alive until it has run or been dropped.
    const auto call = [](void* log, long long arg) {
        static_cast<std::vector<std::string>*>(log)->push_back("call" + std::to_string(arg) + "@" +
                                                               std::to_string(Time::frameCount()));
    };
    Step();  // frame 1
    runner.StartCoroutine(waiter(order, "a", 0.003f));
    EXPECT_TRUE(runner.StartDelayedCall(0.003f, call, &order, 1));
    runner.StartCoroutine(waiter(order, "b", 0.003f));
    EXPECT_TRUE(runner.StartDelayedCall(0, call, &order, 2));  // never in its own frame
    runner.StartCoroutine(waiter(order, "c", 0));
    // Waiting calls count as running routines: three routines and two calls.
    EXPECT_EQ(runner.RunningCoroutineCount(), 5);
    EXPECT_TRUE(order.empty());
    Steps(5);
    // Things due in the same frame run in the order they were started. In frame 2 call 2 comes
    // before c, and in frame 4 call 1 runs between a and b.
    EXPECT_EQ(order, (std::vector<std::string>{"call2@2", "c@2", "a@4", "call1@4", "b@4"}));
    EXPECT_EQ(runner.RunningCoroutineCount(), 0);
}

TEST_F(RoutineTest, ADelayedCallEndsWithItsHostsRoutinesAndIsRefusedAsTheyAre) {
    struct Host : Behaviour {};
    int calls = 0;
    const auto count = [](void* n, long long) { ++*static_cast<int*>(n); };
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    host->StartDelayedCall(0.002f, count, &calls, 0);
    // Deactivating the host drops the waiting call for good; switching it on again below does not
    // revive it.
    host->GetGameObject()->SetActive(false);
    EXPECT_FALSE(host->StartDelayedCall(0.002f, count, &calls, 0));
    EXPECT_FALSE(host->CheckCanStartCoroutines());
    // The refused call and the bare check each log one entry.
    EXPECT_EQ(Logged.size(), 2u);
    host->GetGameObject()->SetActive(true);
    host->StartDelayedCall(0.002f, count, &calls, 0);
    host->StopAllCoroutines();
    // Over a reset: the host that outlives the world keeps no state of it.
    runner.StartDelayedCall(1, count, &calls, 0);
    Engine::Instance().Reset();
    EXPECT_EQ(runner.RunningCoroutineCount(), 0);
    // Long enough for both short calls to have come due, so a count of zero means that they were
    // dropped, not merely late.
    Steps(5);
    EXPECT_EQ(calls, 0);

    // A call that throws is logged and ends; the next one still runs.
    runner.StartDelayedCall(
        0, [](void*, long long) { throw std::runtime_error("boom"); }, nullptr, 0);
    runner.StartDelayedCall(0, count, &calls, 0);
    // Both calls are due in the first of these frames. The second frame shows that neither
    // repeats, since there is still one count and one exception.
    Steps(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Exceptions.size(), 1u);
}

}  // namespace
}  // namespace platform::test
