// Animation control: status animations by priority, the cross-fade repeat guard, the attack-variant
// behaviours, the attack clip's marks and speed, the controller asset's behaviour fields and the clip
// event setters.
#include <any>
#include <filesystem>

#include "BattleFixture.h"
#include "battle/actors/AnimationEvent.h"
#include "battle/actors/BattleStateBehaviours.h"
#include "battle/actors/PersonAnimator.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillRegistry.h"
#include "data/idle/AnimationTable.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"

namespace Orvex::Data::Test {
namespace {

// Asset shared through SetUp. The layer starts in Idle, and Hit is the one clip that does not
// loop, so its exit transition at 1.0 brings the layer back to Idle once the 0.3 s are over. The
// three attack marks are fractions of a loop, not seconds: at speed 1 the 0.5 damage mark of the
// 0.8 s clip falls at 0.4 s, and a higher AttackSpeed brings it forward.
constexpr const char* Controller = R"({
 "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.7, "loop": true},
           {"name": "Attack", "length": 0.8, "loop": true}, {"name": "Hit", "length": 0.3}],
 "parameters": [{"name": "AttackSpeed", "type": "float", "default": 1},
                {"name": "AttackChance", "type": "float"}, {"name": "Go", "type": "trigger"},
                {"name": "Count", "type": "int"}, {"name": "Flag", "type": "bool"},
                {"name": "RandomNext", "type": "trigger"}],
 "layers": [{"name": "Base", "defaultState": "Idle",
   "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"},
              {"name": "Attack", "clip": "Attack", "speedParameter": "AttackSpeed",
               "battleBehaviours": [{"kind": "PlayerAttackBehaviour", "AttackBegin1": 0.1,
                                     "ActiveDamage1": 0.5, "AttackEnd1": 0.9}]},
              {"name": "Hit", "clip": "Hit"}],
   "transitions": [{"from": "Hit", "to": "Idle", "exitTime": 1.0}]}]})";

class AnimationControl : public BattleFixture {
protected:
    // Both calls read the same JSON. The controller has to be on the animator first, since Attach
    // then hangs the "battleBehaviours" entries on that animator. The control is bound last, to a
    // fully equipped animator.
    void SetUp() override {
        BattleFixture::SetUp();
        tables.LoadSample<Config::AnimationTable>();
        object = platform::GameObject::Create("Model");
        animator = object->AddComponent<platform::Animator>();
        animator->SetRuntimeAnimatorController(
            platform::AnimatorController::FromJson("Test", Controller));
        BattleStateBehaviours::Attach(*animator, "Test", Controller);
        control.SetAnimator(animator);
    }
    // Names the current state of layer 0. While a fade runs, its target is reported by
    // GetNextAnimatorStateInfo instead, so tests that look in mid-fade ask for that one.
    std::string Current() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    platform::GameObject* object = nullptr;
    platform::Animator* animator = nullptr;
    PersonAnimator control;
};

// A status animation is refused only while one of strictly higher priority is still playing. Id 5
// (40) blocks id 6 (30); once the Hit clip has ended the same id 6 is accepted, and asking for it
// again while it plays is accepted too.
TEST_F(AnimationControl, StatusAnimationsYieldByPriorityOnlyWhilePlaying) {
    std::vector<std::string> lines;
    Flint::FlintLog::SetSink([&](platform::LogType, std::string_view line,
                                 const platform::EngineObject*) { lines.emplace_back(line); });
    // The flag is static and outlives this test, so its old value is kept and put back below.
    const bool logNormal = Flint::FlintLog::LogNormal;
    Flint::FlintLog::LogNormal = true;
    // Id 0 plays nothing and reports false, even with no other status animation running.
    EXPECT_FALSE(control.Play(0u));
    EXPECT_TRUE(control.Play(5u));  // "Hit", priority 40
    Step();
    EXPECT_FALSE(control.Play(6u));  // priority 30 turned away
    EXPECT_EQ(Current(), "Hit");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(EndsWith(
        lines.back(),
        "]:Can Not Play New Aimation, because old animation  2 4 40  reject  new effect id 6"))
        << lines.back();
    Flint::FlintLog::LogNormal = logNormal;
    // 15 frames of 1/30 s are 0.5 s, well past the 0.3 s clip, which leaves time for the exit
    // transition as well.
    Steps(15);  // the 0.3 s clip ends and the layer goes back to Idle
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(control.Play(6u));
    Step();
    EXPECT_EQ(Current(), "Run");
    EXPECT_TRUE(control.Play(6u));  // equal priority is accepted
}

// SameStateCount counts requests for the state already asked for. The first call starts the fade
// with no repeat counted, repeats 1 and 2 leave that fade running, and the third repeat drops it
// and plays the state outright.
TEST_F(AnimationControl, RepeatedCrossFadeTurnsIntoHardPlays) {
    // Asked every frame: a fade, nothing twice, then a hard play.
    control.CrossFade("Run", 0.5f);
    EXPECT_TRUE(animator->IsInTransition(0));
    for (int repeat = 1; repeat <= 2; ++repeat) {
        Step();
        control.CrossFade("Run", 0.5f);
        EXPECT_EQ(control.SameStateCount(), repeat);
        EXPECT_TRUE(animator->IsInTransition(0));
    }
    Step();
    control.CrossFade("Run", 0.5f);
    // Only three frames, 0.1 s, have passed of a 0.5 s fade, so it cannot have ended by itself:
    // the missing transition proves the hard play.
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Run");
    // After Reset the same state fades again.
    control.Reset();
    control.CrossFade("Idle", 0.5f);
    // Without this Reset the second request for Idle would count as a repeat and the count would
    // be 1.
    control.Reset();
    control.CrossFade("Idle", 0.5f);
    EXPECT_EQ(control.SameStateCount(), 0);
}

// PlayWhenCurrentFinish waits for the running loop to come near its end before it switches. At 25
// frames Idle stands at 0.83 and nothing has happened; at 28 frames it stands at 0.93 and the
// change to Run is under way.
TEST_F(AnimationControl, SwitchNearTheLoopEndOnTheBattleHost) {
    control.PlayWhenCurrentFinish("Idle", 0);  // already there: nothing
    control.PlayWhenCurrentFinish("Run", 0);
    Steps(25);  // the 1 s idle loop is at 0.83
    EXPECT_FALSE(animator->IsInTransition(0));
    Steps(3);
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Run");

    // A switch whose animator goes away ends quietly.
    Steps(5);
    ASSERT_EQ(Current(), "Run");
    control.PlayWhenCurrentFinish("Idle", 0);
    platform::GameObject::Destroy(object);
    // 40 frames are 1.33 s, longer than a whole 0.7 s Run loop, so the pending switch would have
    // come due in this time. The control must by then report a null animator instead of the
    // destroyed one.
    Steps(40);
    EXPECT_EQ(control.Animator(), nullptr);
}

// Each behaviour picks the attack variant by writing AttackChance on state entry, so the sequence
// is read back from the parameter after every OnStateEnter. The behaviours are called directly and
// are not attached to any state.
TEST_F(AnimationControl, AttackVariantSequences) {
    platform::AnimatorStateInfo info;
    auto sequence = [&](platform::StateMachineBehaviour& b, int entries) {
        std::vector<float> out;
        for (int i = 0; i < entries; ++i) {
            b.OnStateEnter(*animator, info, 0);
            out.push_back(animator->GetFloat("AttackChance"));
        }
        return out;
    };
    RandomAttackChanceBehaviour random;
    // Equal bounds take the randomness out: two entries of 0, then one of 1, and the count starts
    // over.
    random.minCount = random.maxCount = 2;
    EXPECT_EQ(sequence(random, 6), (std::vector<float>{0, 0, 1, 0, 0, 1}));
    TripleRandomAttackChanceBehaviour triple;
    // With the count fixed at 3, three entries alternate 1, 0, 1 and the fourth gives 0.5, after
    // which the cycle begins again with 1.
    triple.minCount = triple.maxCount = 3;
    EXPECT_EQ(sequence(triple, 8), (std::vector<float>{1, 0, 1, 0.5f, 1, 0, 1, 0.5f}));
    AvgAttackChanceBehaviour avg;
    // The start value is used for the first entry only; from then on the entries alternate between
    // 1 and 0.
    avg.startChance = 0.3f;
    EXPECT_EQ(sequence(avg, 5), (std::vector<float>{0.3f, 1, 0, 1, 0}));
}

// Receives every message a state behaviour sends up from the animator's object.
struct MessageLog : Flint::FlintBehaviour {
    std::vector<std::string> lines;
    // The pointer form of any_cast yields null instead of throwing when the argument is empty or
    // not an int. An indexed message is logged with its number appended, such as
    // "AnimMsgEnableDamage1", and one without an index by its bare name.
    void Note(const char* name, const std::any& arg) {
        const auto* index = std::any_cast<int>(&arg);
        lines.push_back(index ? std::string(name) + std::to_string(*index) : std::string(name));
    }
    // The table is built once and shared by all instances, starting from a copy of the base class
    // operations so those stay callable. An invoker receives the raw std::any, which lets one
    // handler take messages with and without an index. Capturing the name as a pointer is fine
    // because the names are string literals and live as long as the program.
    const platform::OperationTable* Operations() const override {
        auto add = [](platform::OperationTable&& t, const char* name) {
            return std::move(t).AddInvoker(name, [name](platform::Component& c, const std::any& a) {
                static_cast<MessageLog&>(c).Note(name, a);
            });
        };
        static const platform::OperationTable table = [&] {
            platform::OperationTable t(FlintBehaviour::Operations());
            for (const char* name :
                 {"AnimMsgAttackBegine", "AnimMsgEnableDamage", "AnimMsgAttackFinish",
                  "AnimMsgEnableAttachDamage", "AnimMsgEnableDistantAttack", "AnimMsgOnEnterRun",
                  "AnimMsgIdleEnter", "AnimMsgIdleExit", "AnimMsgOnSupportExitSkill"})
                t = add(std::move(t), name);
            return t;
        }();
        return &table;
    }
};

TEST_F(AnimationControl, BehaviourMarksPerLoop) {
    auto* log = object->AddComponent<MessageLog>();
    // The whole part of normalizedTime counts finished loops and the fraction is the phase, so 1.2
    // means 20% into the second loop.
    auto at = [](float normalizedTime) {
        platform::AnimatorStateInfo info;
        info.normalizedTime = normalizedTime;
        return info;
    };
    // Plays one stay in a state: the given updates, then the exit. OnStateEnter is not called, so
    // a behaviour used in two runs has to be ready again without it. The log is cleared first, so
    // each result holds one run only.
    auto run = [&](platform::StateMachineBehaviour& b, std::initializer_list<float> times) {
        log->lines.clear();
        for (float t : times)
            b.OnStateUpdate(*animator, at(t), 0);
        b.OnStateExit(*animator, at(0), 0);
        return log->lines;
    };
    using Lines = std::vector<std::string>;
    // A hit mark set after the end mark: the finish still follows the hit.
    PlayerAttackBehaviour attack;
    attack.AttackBegin1 = 0.1f;
    attack.ActiveDamage1 = 0.95f;
    attack.AttackEnd1 = 0.9f;
    // At 0.92 the end mark is passed but the hit is still due, so the finish is held back; at 0.96
    // the hit goes out and finish 1 follows at once. The second loop starts over at 1.2, and at
    // 1.97 one update sends both hit and finish. Finish 2 comes from leaving the state.
    EXPECT_EQ(run(attack, {0.2f, 0.92f, 0.96f, 1.2f, 1.97f}),
              (Lines{"AnimMsgAttackBegine1", "AnimMsgEnableDamage1", "AnimMsgAttackFinish1",
                     "AnimMsgAttackBegine1", "AnimMsgEnableDamage1", "AnimMsgAttackFinish1",
                     "AnimMsgAttackFinish2"}));
    // Attached hits once per entry, shots once per loop.
    MeleeAttackAttachBehaviour attach;
    attach.DamageTime = 0.5f;
    attach.AttIndex = 2;
    // Only 0.6 sends the hit; 1.6 passes the mark again in the next loop and stays silent. The run
    // below shows that a new stay sends it once more.
    EXPECT_EQ(run(attach, {0.6f, 0.7f, 1.6f}), (Lines{"AnimMsgEnableAttachDamage2"}));
    EXPECT_EQ(run(attach, {0.6f}), (Lines{"AnimMsgEnableAttachDamage2"}));
    DistantAttackBehaviour shot;
    shot.damageTime = 0.5f;
    // 0.7 is the same loop as 0.6 and sends nothing, 1.1 is a new loop but before the mark, and
    // 1.6 fires again. The 0 in the message is the default index.
    EXPECT_EQ(run(shot, {0.6f, 0.7f, 1.1f, 1.6f}),
              (Lines{"AnimMsgEnableDistantAttack0", "AnimMsgEnableDistantAttack0"}));
    PlayerRunBehaviour runLoop;
    // Sent at the first update of each loop: 0.5 belongs to the same loop as 0.1, while 1.1 starts
    // the next.
    EXPECT_EQ(run(runLoop, {0.1f, 0.5f, 1.1f}), (Lines{"AnimMsgOnEnterRun", "AnimMsgOnEnterRun"}));
    AniExitBehaviour exit;
    EXPECT_EQ(run(exit, {0.5f}), (Lines{"AnimMsgOnSupportExitSkill"}));
}

// Each entry draws a new waiting time, so five entries sample the range. The info passed in never
// changes, which means the wait is measured in game time and not by the clip's progress.
TEST_F(AnimationControl, IdleVariationTriggersOnceBetweenSixAndElevenSeconds) {
    StateEnterBehaviour idle;
    platform::AnimatorStateInfo info;
    for (int entry = 0; entry < 5; ++entry) {
        idle.OnStateEnter(*animator, info, 0);
        const float entered = platform::Time::time();
        EXPECT_GE(idle._randomNextTime, 6);
        EXPECT_LE(idle._randomNextTime, 11);
        // Stays at -1 if the trigger never comes, or if the flag is still set from the previous
        // entry, and then the lower bound below fails.
        float triggeredAt = -1;
        // 13 seconds of frames, enough to outlast the longest wait of 11.
        for (int frame = 0; frame < 30 * 13; ++frame) {
            Step();
            const bool before = idle._hasTriged;
            idle.OnStateUpdate(*animator, info, 0);
            if (!before && idle._hasTriged)
                triggeredAt = platform::Time::time() - entered;
        }
        EXPECT_GE(triggeredAt, idle._randomNextTime);
        // One frame is about 0.033 s, so the trigger has to come on the first update after the
        // wait is over; 0.05 leaves room for that frame but not for a second.
        EXPECT_LT(triggeredAt, idle._randomNextTime + 0.05f);
        idle.OnStateExit(*animator, info, 0);
    }
}

// The clip speed is attacks per second times the clip's base time, 1.5 * 0.8 = 1.2. A loop then
// lasts 0.8 / 1.2 = 0.667 s, or 20 frames, and the damage mark at 0.5 falls on frame 10.
TEST_F(AnimationControl, AttackMarksFollowTheClipAndItsSpeed) {
    // 1.5 attacks per second bound to a 0.8 s clip: the clip runs at 1.2, one loop per 20 frames.
    const std::vector<BuffData> buffs{{105, 100}, {100, 10}, {102, 1}, {103, 1.5f}};
    auto* person = object->AddComponent<Person>();
    person->Init(&buffs, {}, Level(1), 1, 0, 0, 0, 0, Config::ElementType::None,
                 MonsterRacial::None);
    auto* attack = object->AddComponent<PersonAttack>();
    attack->UseAnimSpeed = true;
    attack->AttackAnimBaseTime = 0.8f;
    attack->AttackAnim = animator;
    attack->Init();
    std::vector<std::string> marks;
    attack->OnAttackAnimBegine.Subscribe(
        [&](int i) { marks.push_back("begin" + std::to_string(i)); });
    attack->OnAttackAnimFinish.Subscribe(
        [&](int i) { marks.push_back("end" + std::to_string(i)); });
    int hits = 0;
    // The driver has no target and deals nothing; a second receiver counts the hit marks.
    struct Counter : Flint::FlintBehaviour {
        int* hits = nullptr;
        void Hit(int) { ++*hits; }
        const platform::OperationTable* Operations() const override {
            static const platform::OperationTable table =
                platform::OperationTable(FlintBehaviour::Operations())
                    .Add("AnimMsgEnableDamage", &Counter::Hit);
            return &table;
        }
    };
    // The pointer is set before any frame runs, because Hit dereferences it without a check.
    object->AddComponent<Counter>()->hits = &hits;
    // After this frame the speed parameter is in place, so the attack started below runs at 1.2
    // from its first frame and the frame counts hold.
    Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 1.2f);

    animator->Play("Attack");
    std::vector<int> hitFrames;
    // 60 frames cover three loops, with hits expected around frames 10, 30 and 50; the next would
    // come at about 70.
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = hits;
        Step();
        if (hits != before)
            hitFrames.push_back(frame);
    }
    ASSERT_EQ(hitFrames.size(), 3u);
    EXPECT_EQ(hitFrames[0], 10);
    for (std::size_t i = 1; i < hitFrames.size(); ++i)  // float phases may land a frame late
        EXPECT_NEAR(hitFrames[i] - hitFrames[i - 1], 20, 1);
    ASSERT_GE(marks.size(), 2u);
    EXPECT_EQ(marks[0], "begin1");
    EXPECT_EQ(marks[1], "end1");
    // Leaving the Attack state makes its behaviour send finish 2, as opposed to the finish 1 of a
    // completed swing.
    animator->Play("Idle");
    Step();
    EXPECT_EQ(marks.back(), "end2");
}

TEST_F(AnimationControl, ControllerAssetFieldsAreChecked) {
    // Attaches a controller with one state "A" holding the given behaviour and returns the error
    // text, or an empty string when it is accepted. An exception of another type is not caught and
    // fails the test.
    auto fails = [&](const std::string& behaviour) {
        const std::string json = R"({"clips": [], "layers": [{"states": [{"name": "A",
            "battleBehaviours": [)" +
                                 behaviour + "]}]}]}";
        try {
            BattleStateBehaviours::Attach(*animator, "Broken", json);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(fails(R"({"kind": "NoSuchBehaviour"})"),
              "Animator controller \"Broken\": state \"A\": unknown behaviour \"NoSuchBehaviour\" "
              "in field \"kind\"");
    EXPECT_EQ(fails(R"({"kind": "DistantAttackBehaviour", "speed": 1})"),
              "Animator controller \"Broken\": state \"A\": DistantAttackBehaviour has no field "
              "\"speed\"");
    EXPECT_EQ(fails(R"({"kind": "DistantAttackBehaviour", "AttIndex": "one"})"),
              "Animator controller \"Broken\": state \"A\": bad value of field "
              "\"DistantAttackBehaviour.AttIndex\"");
    // The refused assets left nothing behind on the animator: it has no DistantAttackBehaviour,
    // and the one PlayerAttackBehaviour from SetUp keeps its field value.
    EXPECT_TRUE(animator->GetBehaviours<DistantAttackBehaviour>().empty());
    EXPECT_EQ(animator->GetBehaviours<PlayerAttackBehaviour>().size(), 1u);
    EXPECT_FLOAT_EQ(animator->GetBehaviours<PlayerAttackBehaviour>()[0]->ActiveDamage1, 0.5f);
}

// Every monster of a kind loads the same controller asset as it spawns: read once, each animator
// still gets behaviours of its own.
TEST_F(AnimationControl, AnimatorsOfOneAssetShareItsControllerNotItsBehaviours) {
    platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    platform::Animator* animators[2];
    for (auto*& a : animators) {
        a = platform::GameObject::Create("Archer")->AddComponent<platform::Animator>();
        BattleStateBehaviours::Load(*a, "Animators/GoblinArcher");
    }
    ASSERT_NE(animators[0]->runtimeAnimatorController(), nullptr);
    // Pointer equality: both animators hold the very same controller object, not two equal ones.
    EXPECT_EQ(animators[0]->runtimeAnimatorController(), animators[1]->runtimeAnimatorController());
    const auto first = animators[0]->GetBehaviours<DistantAttackBehaviour>();
    const auto second = animators[1]->GetBehaviours<DistantAttackBehaviour>();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    // Shared behaviours would mix up the marks of two monsters, since each behaviour remembers
    // what it has already sent in the current loop.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_NE(first[i], second[i]);
}

// Every hero skill whose cast plays a state of its own finds it in the hero's controller: a missing
// one logged on every cast and left the cast to its 5 s exit fallback, with no hit at all.
TEST_F(AnimationControl, TheHerosControllerHoldsTheStateOfEveryHeroSkill) {
    platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    auto* hero = platform::GameObject::Create("Hero")->AddComponent<platform::Animator>();
    BattleStateBehaviours::Load(*hero, "Animators/Hero");
    ASSERT_NE(hero->runtimeAnimatorController(), nullptr);
    int withState = 0;
    for (const SkillRegistry::Entry& entry : SkillRegistry::Registered()) {
        // Hero skills are the ids from 500 to 599; the registry's other entries are passed over.
        if (entry.id < 500 || entry.id >= 600)
            continue;
        auto* skill = dynamic_cast<SkillBase*>(entry.make(*platform::GameObject::Create("Skill")));
        ASSERT_NE(skill, nullptr) << entry.id;
        // A state number of 0 means the skill plays no state of its own. Otherwise the name is
        // built from the number, so 500 would look for "skill500". The expectation does not stop
        // the loop, so one run reports every missing state.
        if (const std::int32_t state = skill->AnimationStateName(); state != 0) {
            ++withState;
            EXPECT_TRUE(hero->HasState(0, "skill" + std::to_string(state))) << entry.id;
        }
    }
    // Keeps the test from passing with nothing checked, as it would if no registered skill named a
    // state.
    EXPECT_GE(withState, 8);  // 500, 501, 502, 503, 508, 509, 511, 514, 515
    // The hero's menu preview plays its own idle.
    EXPECT_TRUE(hero->HasState(0, "Idle2"));
}

// The setters expect a vector of a name and a value whose std::any holds exactly the parameter's
// type. Anything else leaves the parameter as it was and logs one error.
TEST_F(AnimationControl, ClipEventSettersTakeOnlyTheirShape) {
    auto* events = object->AddComponent<AnimationEvent>();
    events->receiveValueSetEvent = true;
    events->CallOperation("AniEventSetFloat",
                          std::vector<std::any>{std::string("AttackChance"), 0.25f});
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackChance"), 0.25f);
    errors.clear();
    // 7 is an int and std::any does not convert, so the float setter refuses it. The call after it
    // fails on the shape: a bare string with no value.
    events->CallOperation("AniEventSetFloat",
                          std::vector<std::any>{std::string("AttackChance"), 7});
    events->CallOperation("AniEventSetInt", std::string("Count"));
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackChance"), 0.25f);
    EXPECT_EQ(animator->GetInteger("Count"), 0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(
        EndsWith(errors[0], "AniEventSetFloat of 'Model': expects a name and a value of its type"));
    events->CallOperation("AniEventSetBool", std::vector<std::any>{std::string("Flag"), true});
    EXPECT_TRUE(animator->GetBool("Flag"));
    // Off unless asked for.
    events->receiveValueSetEvent = false;
    // Asks for the opposite of the current value, so an ignored call can be told from one that was
    // carried out.
    events->CallOperation("AniEventSetBool", std::vector<std::any>{std::string("Flag"), false});
    EXPECT_TRUE(animator->GetBool("Flag"));
}

}  // namespace
}  // namespace Orvex::Data::Test
