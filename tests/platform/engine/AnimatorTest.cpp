// Animator timing on the stepped clock: cross-fades, state behaviour order, clip events per loop, the
// sample hero's run/attack cycle, legacy animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "EngineFixture.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/Time.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"

namespace platform::test {
namespace {

// Drives animators frame by frame with fixed step lengths and checks which state they are in, how
// far it has played and what they call on the way. Controllers come from inline JSON or from the
// sample assets; Make puts one on a new object beside an EventReceiver, whose operation table lets
// clip events reach its methods by name, while Journal logs state callbacks into a vector the test
// owns. Tests write parameters or call Play and CrossFade between steps, then compare states, logs
// and counters with values worked out from the step lengths. The last test does the same for the
// older Animation component.
constexpr const char* TwoStates = R"({
  "clips": [{"name": "Idle", "length": 1.0, "loop": true},
            {"name": "Run", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "OnStep", "int": 7}]},
            {"name": "Attack", "length": 0.4}],
  "parameters": [{"name": "IsRun", "type": "bool"}, {"name": "Hit", "type": "trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}, {"name": "Attack", "clip": "Attack"}],
    "transitions": [{"from": "Idle", "to": "Run", "duration": 0.1, "conditions": [{"parameter": "IsRun", "mode": "If"}]},
                    {"from": "Any", "to": "Attack", "duration": 0, "conditions": [{"parameter": "Hit", "mode": "If"}]},
                    {"from": "Attack", "to": "Idle", "duration": 0.2, "exitTime": 1.0}]}]})";

// Writes each state callback as "<Enter|Update|Exit>:<state>".
class Journal final : public StateMachineBehaviour {
public:
    explicit Journal(std::vector<std::string>& out) : out_(&out) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override {
        out_->push_back("Enter:" + s.name);
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        out_->push_back("Update:" + s.name);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override {
        out_->push_back("Exit:" + s.name);
    }

private:
    // Borrowed from the test: the vector has to outlive every callback the animator still makes.
    std::vector<std::string>* out_;
};

// Receives clip events by name.
class EventReceiver final : public Behaviour {
public:
    // The int argument of each OnStep event in the order received, so both the number of calls and
    // their order can be checked.
    std::vector<int> steps;
    int hits = 0;
    void OnStep(int which) { steps.push_back(which); }
    void OnAttackHit(float) { ++hits; }
    // A clip event carries only a function name, so the names added here must match the "function"
    // strings in the clips letter for letter. The table starts from the base class's own, which
    // keeps the inherited operations reachable, and being static it is built once and the returned
    // pointer stays valid.
    const OperationTable* Operations() const override {
        static const OperationTable table = OperationTable(Behaviour::Operations())
                                                .Add("OnStep", &EventReceiver::OnStep)
                                                .Add("OnAttackHit", &EventReceiver::OnAttackHit);
        return &table;
    }
};

class AnimatorTest : public EngineFixture {
protected:
    // Builds a new controller from the JSON on each call, so two animators made here share nothing
    // through their controller. The object gets its receiver as well, because without one each
    // "OnStep" would end in a logged warning instead of a call.
    Animator* Make(const char* json = TwoStates) {
        auto* go = GameObject::Create("Hero");
        steps = go->AddComponent<EventReceiver>();
        return go->AddComponent<Animator>(AnimatorController::FromJson("Test", json));
    }
    // The receiver of the latest Make call, not owned here; a test that calls Make in a loop sees
    // only the newest one through it.
    EventReceiver* steps = nullptr;
};

TEST_F(AnimatorTest, CrossFadeTakesItsDurationThenTheTargetRunsOnItsOwn) {
    Animator* a = Make();
    a->CrossFade("Run", 0.1f, 0);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Run");
    // Four frames stop just short of the 0.1 s fade and the fifth completes it, so the two checks
    // pin the end of the fade to one frame.
    Steps(4, 0.02f);  // 0.08 s
    EXPECT_TRUE(a->IsInTransition(0));
    Steps(1, 0.02f);  // 0.10 s
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Run");
    // The target's clock runs from the start of the fade, not from its end: 0.1 s of the 0.5 s
    // clip is already 0.2 when Run becomes the current state.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f / 0.5f, 1e-4f);
    // Fading into the state already playing changes nothing.
    a->CrossFade("Run", 0.1f, 0);
    EXPECT_FALSE(a->IsInTransition(0));
}

// A state leaves by the first open transition from any state, else by its own first open one in the
// asset's order; another state's transitions never take it.
TEST_F(AnimatorTest, TransitionsFromAnyStateComeFirstThenTheStatesOwnInOrder) {
    // The transitions from "Any" stand last on purpose, so a plain walk through the list in asset
    // order would give the wrong answer for p and r together. Each fade lasts 0.5 s, which keeps
    // it open after the single 0.02 s step and lets the next state be read.
    constexpr const char* Three = R"({
  "clips": [{"name": "Clip", "length": 1.0, "loop": true}],
  "parameters": [{"name": "p", "type": "bool"}, {"name": "q", "type": "bool"},
                 {"name": "r", "type": "bool"}, {"name": "s", "type": "bool"}],
  "layers": [{"name": "Base", "defaultState": "A",
    "states": [{"name": "A", "clip": "Clip"}, {"name": "B", "clip": "Clip"}, {"name": "C", "clip": "Clip"}],
    "transitions": [{"from": "B", "to": "C", "duration": 0.5, "conditions": [{"parameter": "s", "mode": "If"}]},
                    {"from": "A", "to": "C", "duration": 0.5, "conditions": [{"parameter": "q", "mode": "If"}]},
                    {"from": "A", "to": "B", "duration": 0.5, "conditions": [{"parameter": "p", "mode": "If"}]},
                    {"from": "Any", "to": "C", "duration": 0.5, "conditions": [{"parameter": "r", "mode": "If"}]},
                    {"from": "Any", "to": "B", "duration": 0.5, "conditions": [{"parameter": "r", "mode": "If"}]}]}]})";
    // With p and q set, both of A's own transitions are open and the one to C is listed first.
    // With p and r, the first "Any" entry beats A's own fade to B and also the second "Any" entry.
    // With s alone only B's transition opens, so A stays and the next state's name is empty.
    const struct {
        std::vector<const char*> set;
        const char* next;  // the state it fades to
    } cases[] = {
        {{"p", "q"}, "C"}, {{"p"}, "B"}, {{"p", "r"}, "C"}, {{"s"}, ""}, {{}, ""},
    };
    for (const auto& c : cases) {
        Animator* a = Make(Three);
        // Parameters not named in the case keep their default of false, which holds their
        // transitions closed.
        for (const char* name : c.set)
            a->SetBool(name, true);
        Steps(1, 0.02f);
        // The size of the set is printed on failure as a hint to which case failed.
        EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, c.next) << c.set.size();
    }
}

TEST_F(AnimatorTest, BehavioursSeeEnterUpdateExitInOrderAcrossATransition) {
    Animator* a = Make();
    std::vector<std::string> log;
    // Each state gets its own Journal but both write to one log, which is what makes the order
    // between the two states visible.
    a->AddStateBehaviour(0, "Idle", std::make_unique<Journal>(log));
    a->AddStateBehaviour(0, "Run", std::make_unique<Journal>(log));
    // The first advance enters the default state before updating it; nothing is logged for Idle
    // until then.
    Step(0.02f);
    a->SetBool("IsRun", true);
    Step(0.05f);  // the transition starts: Run enters at once, both update
    Step(0.1f);   // the fade completes: both update, then Idle exits
    Step(0.02f);
    const std::vector<std::string> expected = {"Enter:Idle",  "Update:Idle", "Enter:Run",
                                               "Update:Idle", "Update:Run",  "Update:Idle",
                                               "Update:Run",  "Exit:Idle",   "Update:Run"};
    EXPECT_EQ(log, expected);
    // Play switches at once; the callbacks come with the next advance.
    log.clear();
    // IsRun has to be cleared before Play, or Idle's transition to Run would be open again on the
    // next step and add a Run entry to the log.
    a->SetBool("IsRun", false);
    a->Play("Idle", 0);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_TRUE(log.empty());
    Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Exit:Run", "Enter:Idle", "Update:Idle"}));
}

// An event fires when the played interval passes or reaches its time, counted in clip time rather
// than in frames. Over 1.2 s the event at 0.25 s is met at 0.25 and 0.75 but not yet at 1.25,
// giving 2.
TEST_F(AnimatorTest, ClipEventsFireOncePerLoopWhateverTheFrameLength) {
    struct Case {
        const char* name;
        float timeScale;
        float frame;
        int frames;
        size_t expected;  // Run is 0.5 s with one event at 0.25
    };
    // Twenty frames of 0.02 s at scale 3 are again 1.2 s of play. One frame of 1.05 s spans two
    // whole loops and must deliver both events, not just one for the frame. A frame of exactly
    // 0.25 s ends on the event and counts as reaching it.
    const Case cases[] = {
        {"plain frames, 1.2 s", 1.0f, 0.02f, 60, 2},
        {"time scale 3, 1.2 s of play", 3.0f, 0.02f, 20, 2},
        {"one frame of 2.1 clips", 1.0f, 1.05f, 1, 2},
        {"event time exactly reached", 1.0f, 0.25f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        // Raises the limit on a single frame's delta, so that the 1.05 s frame arrives whole
        // instead of being cut short.
        Time::SetMaximumDeltaTime(10);
        Time::SetTimeScale(c.timeScale);
        Animator* a = Make();
        // Starts Run at its beginning without a fade, so the clip time equals the scaled time
        // stepped afterwards.
        a->Play("Run", 0, 0);
        Steps(c.frames, c.frame);
        EXPECT_EQ(steps->steps.size(), c.expected);
        EXPECT_TRUE(
            std::all_of(steps->steps.begin(), steps->steps.end(), [](int s) { return s == 7; }));
    }
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsWarnedOncePerAnimator) {
    // Both objects have the same name, but each has a controller of its own from a separate
    // FromJson call. The warning is therefore expected twice in all: four passed events, one line
    // per animator.
    for (int i = 0; i < 2; ++i) {
        auto* go = GameObject::Create("Mute");
        go->AddComponent<Animator>(AnimatorController::FromJson("Test", TwoStates))
            ->Play("Run", 0, 0);
    }
    Steps(60, 0.02f);  // 1.2 s: the event of each Run loop passed twice
    EXPECT_EQ(std::count(Logged.begin(), Logged.end(),
                         "AnimationEvent \"OnStep\" on \"Mute\" has no receiver"),
              2);
}

// Copies of a model share its controller: the first copy reports the missing receiver, a copy
// spawned later does not, and an object of another name on that controller is reported apart.
TEST_F(AnimatorTest, AMissingReceiverIsWarnedOncePerModelKind) {
    // One controller for all three objects, in contrast to the test above. The warning is
    // remembered per controller and object name, so the second "Model" stays silent while "Rider"
    // gets its own line.
    const auto shared = AnimatorController::FromJson("Shared", TwoStates);
    for (const char* name : {"Model", "Model", "Rider"}) {
        GameObject::Create(name)->AddComponent<Animator>(shared)->Play("Run", 0, 0);
        // The earlier objects keep playing while later ones are added: the first Model has run 1.8
        // s by the end and passed its event four times, still with a single line logged.
        Steps(30, 0.02f);  // 0.6 s: the event passed
    }
    const auto lines = [&](const char* name) {
        return std::count(
            Logged.begin(), Logged.end(),
            std::string("AnimationEvent \"OnStep\" on \"") + name + "\" has no receiver");
    };
    EXPECT_EQ(lines("Model"), 1);
    EXPECT_EQ(lines("Rider"), 1);
}

TEST_F(AnimatorTest, TriggersAreConsumedAndExitTimesReturn) {
    Animator* a = Make();
    // The transition to Attack starts from "Any" with zero duration, so one step is enough to make
    // Attack the current state, with no fade in between.
    a->SetTrigger("Hit");
    Step(0.02f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Attack");
    Steps(19, 0.02f);  // 0.38 s of the 0.4 s attack
    EXPECT_FALSE(a->IsInTransition(0));
    // Two more frames carry the attack past its 0.4 s. Exit time 1.0 then opens the way to Idle
    // without any condition, and as that fade takes 0.2 s, Attack is still current and Idle is
    // next.
    Steps(2, 0.02f);
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Idle");
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Attack");  // the trigger went: no re-entry
    // Disabled, the animator keeps its times.
    a->SetEnabled(false);
    // Read after disabling and compared exactly, not within a tolerance: even a tiny advance would
    // fail the test.
    const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Steps(5, 0.02f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    // Rebind drops the unfinished fade and puts the animator back in its default state at once,
    // without waiting for a step.
    a->Rebind();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

// A state whose transitions stayed closed for many frames leaves on the frame after any parameter
// write opens one, whatever its kind; a write that opens nothing leaves it where it is.
TEST_F(AnimatorTest, ClosedTransitionsOpenOnTheFrameAfterAnyParameterWrite) {
    // A has one transition to B for each kind of parameter, all of zero duration, so a single open
    // one shows as a changed current state after one frame.
    constexpr const char* Kinds = R"({
  "clips": [{"name": "Clip", "length": 1.0, "loop": true}],
  "parameters": [{"name": "b", "type": "bool"}, {"name": "t", "type": "trigger"},
                 {"name": "f", "type": "float"}, {"name": "i", "type": "int"},
                 {"name": "back", "type": "bool"}],
  "layers": [{"name": "Base", "defaultState": "A",
    "states": [{"name": "A", "clip": "Clip"}, {"name": "B", "clip": "Clip"}],
    "transitions": [{"from": "A", "to": "B", "duration": 0, "conditions": [{"parameter": "b", "mode": "If"}]},
                    {"from": "A", "to": "B", "duration": 0, "conditions": [{"parameter": "t", "mode": "If"}]},
                    {"from": "A", "to": "B", "duration": 0, "conditions": [{"parameter": "f", "mode": "Greater", "threshold": 0.5}]},
                    {"from": "A", "to": "B", "duration": 0, "conditions": [{"parameter": "i", "mode": "Equals", "threshold": 3}]},
                    {"from": "B", "to": "A", "duration": 0.1, "conditions": [{"parameter": "back", "mode": "If"}]}]}]})";
    // The float case passes since 0.75 is above the threshold of 0.5; the int must equal 3, so 2
    // leaves A in place. A trigger that is set and reset before the next frame is as if never set.
    const struct {
        const char* name;
        std::function<void(Animator&)> write;
        const char* after;  // the state a frame later
    } cases[] = {
        {"bool", [](Animator& a) { a.SetBool("b", true); }, "B"},
        {"trigger", [](Animator& a) { a.SetTrigger("t"); }, "B"},
        {"float", [](Animator& a) { a.SetFloat("f", 0.75f); }, "B"},
        {"int", [](Animator& a) { a.SetInteger("i", 3); }, "B"},
        {"int short of it", [](Animator& a) { a.SetInteger("i", 2); }, "A"},
        {"trigger set and reset",
         [](Animator& a) {
             a.SetTrigger("t");
             a.ResetTrigger("t");
         },
         "A"},
    };
    for (const auto& c : cases) {
        Animator* a = Make(Kinds);
        // Ten frames with nothing open come first, so the write has to wake an animator that has
        // already found its transitions closed many times over.
        Steps(10, 0.02f);
        ASSERT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "A") << c.name;
        c.write(*a);
        Step(0.02f);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, c.after) << c.name;
    }
    // Back the other way after B stood closed, and to A again after a rebind.
    Animator* a = Make(Kinds);
    a->SetBool("b", true);
    Steps(10, 0.02f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "B");
    EXPECT_FALSE(a->IsInTransition(0));
    // b is cleared before back is set; left true, it would send A straight to B again and the
    // check after the rebind would fail.
    a->SetBool("b", false);
    a->SetBool("back", true);
    Step(0.02f);
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "A");
    a->Rebind();
    Steps(5, 0.02f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "A");
}

// The time scale of 0 stops scaled time, yet ten frames of 0.02 s move the 1 s Idle clip on to
// 0.2, because this mode counts the unscaled frame length.
TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    Animator* a = Make();
    a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::SetTimeScale(0);
    Steps(10, 0.02f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, BadControllersNameTheAssetAndTheFault) {
    // Each entry pairs a faulty asset with a piece of the expected message. In the fourth, state S
    // has no clip and that is accepted, so the fault reported is the unknown target T.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers": []})", "missing field \"clips\""},
        {R"({"clips": [{"name": "A", "length": -1}], "layers": []})", "negative length"},
        {R"({"clips": [], "layers": [{"states": [{"name": "S", "clip": "Nope"}]}]})",
         "unknown clip"},
        {R"({"clips": [], "layers": [{"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "T"}]}]})",
         "unknown state"},
        {"not json", "not JSON"},
    };
    for (const auto& [json, fault] : cases) {
        try {
            AnimatorController::FromJson("Broken", json);
            // Reached only if the bad asset was accepted. An exception of any other type leaves
            // the loop and fails the test as well.
            ADD_FAILURE() << json;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"Broken\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimatorTest, SampleHeroRunsAndAttacksWithItsEventsDrivingACounter) {
    // Asset names such as "Animators/Hero" are resolved against the data path, so it must be set
    // before the first Load.
    Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    for (const char* path : {"Animators/Hero", "Animators/Monster", "Animators/Supporter"}) {
        EXPECT_NE(AnimatorController::Load(path), nullptr) << path;
    }
    auto* go = GameObject::Create("Hero");
    auto* counter = go->AddComponent<EventReceiver>();
    auto* a = go->AddComponent<Animator>(AnimatorController::Load("Animators/Hero"));
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->runtimeAnimatorController()->animationClips().front().name, "Idle");
    a->SetBool("IsRun", true);
    Steps(52, 0.02f);  // the run starts with the second frame, then 1.02 s of the 0.8 s loop
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Run");
    // 1.02 s is one full 0.8 s loop plus 0.22 s: the first loop delivers events 0 and 1, the
    // second has reached only event 0.
    EXPECT_EQ(counter->steps, (std::vector<int>{0, 1, 0}));
    for (int cycle = 0; cycle < 3; ++cycle) {
        // The flag is held for 0.1 s and then cleared, so the attack is not entered a second time
        // when it ends. IsRun stays true throughout, which is why the hero returns to Run.
        a->SetBool("IsAttack", true);
        Steps(5, 0.02f);
        a->SetBool("IsAttack", false);
        Steps(45, 0.02f);  // the attack plays out and returns to the run
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Run") << cycle;
    }
    EXPECT_EQ(counter->hits, 3);
    // A doubled attack speed halves the attack.
    a->SetFloat("AttackSpeed", 2);
    a->Play("Attack", 0, 0);
    // Fifteen frames are 0.3 s on the clock but 0.6 s of the clip at speed 2, enough to pass the
    // hit event and reach the end.
    Steps(15, 0.02f);
    EXPECT_EQ(counter->hits, 4);
    EXPECT_GE(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.99f);
}

// The hero on the role menu's stand plays "attack1" when tapped and goes back to the menu's idle
// once it ends.
TEST_F(AnimatorTest, SampleHeroOnItsStandAttacksAndGoesBackToItsIdle) {
    Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    auto* a = GameObject::Create("Hero")->AddComponent<Animator>(
        AnimatorController::Load("Animators/Hero"));
    a->Play("Idle2");
    Steps(2, 0.02f);
    a->Play("attack1");
    Steps(2, 0.02f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "attack1");
    // No parameter is written, so the return to Idle2 within this second comes from the
    // controller's own transitions.
    Steps(50, 0.02f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle2");
}

TEST_F(AnimatorTest, LegacyAnimationPlaysNamedClipsToTheirEnd) {
    auto* go = GameObject::Create("Menu");
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip({"in", 0.3f, false, {}});
    anim->AddClip({"out", 0.2f, false, {}});
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(anim->Play("in"));
    // The clip does not loop: after 0.28 s it is still playing, and the fifteenth frame reaches
    // its 0.3 s and stops it.
    Steps(14, 0.02f);
    EXPECT_TRUE(anim->IsPlaying("in"));
    Steps(1, 0.02f);
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace platform::test
