// Wrapped routines: engine waits, FlintCoroutine steps, cancellation and the events, frame by frame.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/FlintCoroutine.h"
#include "framework/FlintCoroutineManager.h"
#include "framework/FlintRoutine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"

namespace Flint::test {
namespace {

using platform::RoutineRunner;

// The tests run wrapped routines on the shared runner and step it frame by frame, recording which
// part ran in which frame and which events were raised. Start wraps a routine in a manager of its
// own, listens to its events and hands the enumerator to the runner, which runs it at once up to
// its first wait. A FlintCoroutine given to a routine holds it until the test marks that step
// finished or cancelled. Routines started through Run share one cancel flag that outlives them, so
// the fixture resets it before and after each test.
class FlintCoroutineTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        FlintCoroutineManager::ResetSharedCancelForTests();
    }
    void TearDown() override {
        FlintCoroutineManager::ResetSharedCancelForTests();
        FrameworkFixture::TearDown();
    }

    // Starts a Create'd routine on the shared runner and records its events.
    std::shared_ptr<FlintCoroutineManager> Start(FlintRoutine routine) {
        auto m = FlintCoroutineManager::Create(std::move(routine));
        // Both handlers must be in place before the start, because a routine that is absent or
        // meets a cancelled step ends inside StartCoroutine and raises its events there.
        m->Cancelled.Subscribe([this] { events.push_back("Cancelled"); });
        m->Finished.Subscribe([this] { events.push_back("Finished"); });
        // Only the enumerator moves to the runner. The manager is returned so that the test can
        // still call Cancel on it.
        RoutineRunner::Main().StartCoroutine(std::move(m->enumerator));
        return m;
    }

    std::vector<std::string> journal;
    std::vector<std::string> events;
};

// The step is held by value and so shared with the test, while the journal is a reference and must
// outlive the routine. Each entry joins a part's letter with the frame it ran in, such as "b4".
FlintRoutine ThreeParts(std::vector<std::string>& journal, std::shared_ptr<FlintCoroutine> step) {
    journal.push_back("a" + std::to_string(platform::Time::frameCount()));
    co_yield step;
    journal.push_back("b" + std::to_string(platform::Time::frameCount()));
    co_yield nullptr;
    journal.push_back("c" + std::to_string(platform::Time::frameCount()));
}

TEST_F(FlintCoroutineTest, AFinishedStepGoesOnInTheSameFrameAndANormalEndRaisesOnlyFinished) {
    auto done = std::make_shared<FlintCoroutine>();
    done->SetFinished(true);
    Start(ThreeParts(journal, done));
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "b0"}));  // no frame passed at the step
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "b0", "c1"}));
    EXPECT_EQ(events, (std::vector<std::string>{"Finished"}));
}

TEST_F(FlintCoroutineTest, AStepIsCheckedAfterEachEndOfFrameUntilItFinishes) {
    auto step = std::make_shared<FlintCoroutine>();
    Start(ThreeParts(journal, step));
    // Three frames pass with the step open, and the routine stays at its first yield.
    Steps(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a0"}));
    step->SetFinished(true);  // during frame 3's update: seen at frame 4's end of frame
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "b4"}));
    Step();
    EXPECT_EQ(journal.back(), "c5");
}

TEST_F(FlintCoroutineTest, ACancelledStepEndsTheRoutineWithCancelledBeforeFinished) {
    auto step = std::make_shared<FlintCoroutine>();
    Start(ThreeParts(journal, step));
    Step();
    // The cancellation is noticed in the next frame, and parts b and c do not run.
    step->SetCancel(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a0"}));
    EXPECT_EQ(events, (std::vector<std::string>{"Cancelled", "Finished"}));

    // A step that is cancelled when handed back ends at once.
    events.clear();
    journal.clear();
    auto cancelled = std::make_shared<FlintCoroutine>();
    cancelled->SetCancel(true);
    Start(ThreeParts(journal, cancelled));
    // The frame counter has moved on since the first half, so only the number of entries is
    // checked: part a ran and nothing after it.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"Cancelled", "Finished"}));
}

TEST_F(FlintCoroutineTest, CancelTakesEffectAtTheNextStepButNotWhileAStepIsHeld) {
    auto step = std::make_shared<FlintCoroutine>();
    auto m = Start(ThreeParts(journal, step));
    // While a step is held, only that step's own state is looked at. The manager's cancel flag is
    // read once the step finishes, before part b would run.
    m->Cancel();
    Steps(2);
    EXPECT_TRUE(events.empty());  // held by the step
    step->SetFinished(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a0"}));  // the next step never ran
    EXPECT_EQ(events, (std::vector<std::string>{"Cancelled", "Finished"}));
}

platform::Routine Nested(std::vector<std::string>& journal) {
    // Waits two frames as a plain platform routine, to show that such a routine can be yielded
    // from a wrapped one.
    co_await platform::WaitFrames{2};
    journal.push_back("inner@" + std::to_string(platform::Time::frameCount()));
}

FlintRoutine EngineWaits(std::vector<std::string>& journal) {
    co_yield platform::WaitForSeconds{0.1f};
    journal.push_back("seconds@" + std::to_string(platform::Time::frameCount()));
    co_yield platform::EndOfFrame{};
    journal.push_back("eof@" + std::to_string(platform::Time::frameCount()));
    // Two entries exist at this point, so the routine waits until the test adds "go" as the third.
    co_yield platform::WaitUntil([&journal] { return journal.size() >= 3; });
    journal.push_back("until@" + std::to_string(platform::Time::frameCount()));
    co_yield Nested(journal);
    journal.push_back("nested@" + std::to_string(platform::Time::frameCount()));
}

TEST_F(FlintCoroutineTest, EngineWaitsKeepTheirMeaning) {
    Start(EngineWaits(journal));
    // Two steps make 0.08 s, still short of 0.1 s. The third brings 0.12 s, so the wait ends in
    // frame 3, and the end-of-frame wait finishes in that same frame.
    Steps(2, 0.04f);
    EXPECT_TRUE(journal.empty());
    Step(0.04f);  // 0.12 s of game time
    EXPECT_EQ(journal, (std::vector<std::string>{"seconds@3", "eof@3"}));
    journal.push_back("go");
    Step(0.04f);
    EXPECT_EQ(journal.back(), "until@4");
    // The nested routine starts in frame 4 and waits two frames. The outer one goes on in frame 6,
    // with no extra frame after the inner end.
    Steps(2, 0.04f);
    EXPECT_EQ(journal, (std::vector<std::string>{"seconds@3", "eof@3", "go", "until@4", "inner@6",
                                                 "nested@6"}));
    EXPECT_EQ(events, (std::vector<std::string>{"Finished"}));
}

FlintRoutine Failing() {
    co_yield nullptr;
    throw std::runtime_error("broken");
}

TEST_F(FlintCoroutineTest, AnErrorEndsTheRoutineWithoutEvents) {
    Start(Failing());
    Step();
    // The first step resumes the routine and makes it throw. The second shows that no event
    // follows a frame later.
    Step();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Logged("broken"));
}

TEST_F(FlintCoroutineTest, AnAbsentRoutineFinishesAtOnce) {
    // A default-constructed routine has no body, so it counts as a normal end and raises Finished
    // without Cancelled.
    Start(FlintRoutine());
    EXPECT_EQ(events, (std::vector<std::string>{"Finished"}));
}

TEST_F(FlintCoroutineTest, EventHandlersRunInOrderAndChangesDuringAFiringWaitForTheNext) {
    ActionEvent e;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference, because the id is known
    // only after the second subscription.
    ActionEvent::Id second = 0;
    e.Subscribe([&] {
        calls.push_back(1);
        e.Unsubscribe(second);
        e.Subscribe([&] { calls.push_back(3); });
    });
    second = e.Subscribe([&] { calls.push_back(2); });
    // Handler 1 removes handler 2 and adds handler 3 during this call, yet 2 still runs and 3 does
    // not. The next Invoke uses the changed list; the further handler 3 added during it waits
    // again.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

// Never ends by itself, so a count that stands still means that the routine was cancelled. The
// counter is held by reference and must outlive the running routine.
FlintRoutine Counting(int& count) {
    for (;;) {
        ++count;
        co_yield nullptr;
    }
}

// Every routine of Run shares one cancel flag: one cancelled step ends them all, also later ones.
TEST_F(FlintCoroutineTest, OneCancelledStepOfRunEndsEveryRunRoutine) {
    int counted = 0;
    auto step = std::make_shared<FlintCoroutine>();
    RoutineRunner::Main().StartCoroutine(FlintCoroutineManager::Run(Counting(counted)));
    RoutineRunner::Main().StartCoroutine(FlintCoroutineManager::Run(ThreeParts(journal, step)));
    Step();
    // The counter ran once at the start and once in the step.
    EXPECT_EQ(counted, 2);
    step->SetCancel(true);
    Step();  // the step's routine ends, and the counter ends at its next step
    Step();
    // Read only after both routines had time to end, so the two further steps must leave it
    // unchanged.
    const int after = counted;
    Steps(2);
    EXPECT_EQ(counted, after);

    int later = 0;
    // The shared flag is still set from the cancelled step, so a routine started now is refused
    // until the flag is reset.
    RoutineRunner::Main().StartCoroutine(FlintCoroutineManager::Run(Counting(later)));
    EXPECT_EQ(later, 0);  // ends before its first step

    // A Create'd routine has a manager of its own and runs on.
    int separate = 0;
    Start(Counting(separate));
    Step();
    EXPECT_EQ(separate, 2);
}

}  // namespace
}  // namespace Flint::test
