// The skill bases: one active use from the request to the exit, timed stages, runes, the container
// skill, the clock-driven messages, the skill-state relays and the effect a skill names.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleStateBehaviours.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillFixture.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillBaseOnce.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/common/Skill100000.h"
#include "data/hero/StatusTable.h"
#include "data/idle/EffectTable.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/AnimatorStateInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/Projector.h"
#include "platform/engine/Resources.h"

namespace Orvex::Data::Test {

namespace {

// Runs skills on actors frame by frame and compares the phases they note with the expected order.
// Small skill classes registered under ids 900 to 902 write to one shared trace, while
// MessageRecorder notes the messages that timed senders and animator relays deliver to an object.
// A test that needs an actor registers the classes and loads the rows first, because the slots are
// built while the actor is created. After that it uses a slot, sends the animation messages by
// hand or lets an animator send them, and steps the clock. The static settings of the test classes
// outlive a test, so the fixture sets them anew each time.
const char* const SkillMessages[] = {"AnimMsgSkilingBegine",     "AnimMsgPlaySound",
                                     "AnimMsgEnableSkillDamage", "AnimMsgSkilingEnd",
                                     "AnimMsgSkilExit",          "AnimMsgOnSupportEnterSkill",
                                     "AnimMsgOnSupportExitSkill"};

// Notes every skill message its object receives, with the frame it came in.
struct MessageRecorder : Flint::FlintBehaviour {
    std::vector<std::string> lines;
    std::vector<int> frames;
    // Shared by all recorders and advanced only by the fixture's Frame; a plain Step leaves it
    // unchanged, so tests that compare frames must use Frame.
    static inline int frame = 0;
    const platform::OperationTable* Operations() const override {
        // Built once, on the first call, for every recorder. The captured this serves only to
        // fetch the base table, which keeps the inherited operations available.
        static const platform::OperationTable table = [this] {
            platform::OperationTable t(FlintBehaviour::Operations());
            // Each invoker keeps just the name and gets its component as an argument, so the one
            // table works for any instance.
            for (const char* name : SkillMessages)
                t = std::move(t).AddInvoker(name, [name](platform::Component& c, const std::any&) {
                    auto& self = static_cast<MessageRecorder&>(c);
                    self.lines.emplace_back(name);
                    self.frames.push_back(frame);
                });
            return t;
        }();
        return &table;
    }
};

// A plain active skill with a fan area of its row, noting each phase.
class FanSkill : public SkillBase {
public:
    // Points at the running test's trace. While it is null, phases are dropped instead of written.
    static inline std::vector<std::string>* Trace = nullptr;
    // Static like State below, since the registry creates the skill and a test has no instance to
    // set up beforehand. The overrides read the current value at each call.
    static inline std::string CastAnim;
    static inline std::int32_t State = 0;

    std::int32_t AnimationStateName() const override { return State; }
    std::string CastingAnimName() const override { return CastAnim; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        // The base must come first: SkillCfg() is read right after it, and cfgData has been moved
        // away by then.
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        // A fan is built whatever shape type the row names, so a row used with this class needs an
        // area.
        _skillRange = SkillRangeFan::FromArea(*owner, *SkillCfg());
    }
    void OnCasting() override {
        // Noted before the base runs, so that any phase the base starts inside this call lands
        // after it in the trace.
        Note("casting");
        SkillBase::OnCasting();
    }
    void Used() override {
        Note("used");
        SkillBase::Used();
    }
    void SkillBegineS() override { Note("begin"); }
    void PlaySound() override { Note("sound"); }
    void EnableDamageS() override {
        Note("damage");
        SkillBase::EnableDamageS();
    }
    void SkillExitS() override {
        Note("exit");
        SkillBase::SkillExitS();
    }
    // Writes the row's own skill id and not the key it is stored under: key 9001 holding a row of
    // id 900 gives "900 used".
    void Note(const std::string& what) {
        if (Trace != nullptr)
            Trace->push_back(std::to_string(SkillCfg()->skillid()) + " " + what);
    }
};

// A timed stage that notes only its exit, without an id, so Exits() picks it up as well.
class StageSkill : public SkillBaseOnce {
public:
    void SkillExitS() override {
        if (FanSkill::Trace != nullptr)
            FanSkill::Trace->push_back("stage exit");
        SkillBaseOnce::SkillExitS();
    }
};

class NotingRune : public SkillBaseRune {
public:
    // The callback's argument must hold an int; any_cast throws for another type.
    void ParentCallBack(const std::any& obj) override {
        Note("callback " + std::to_string(std::any_cast<int>(obj)));
    }
    // Note returns false, so the rune records that it was told of the use and still refuses to be
    // used by itself.
    bool UseSkillS() override { return Note("use"); }
    void SkillBegineS() override { Note("begin"); }
    void EnableDamageS() override { Note("damage"); }
    void SkillExitS() override { Note("exit"); }
    bool Note(const std::string& what) {
        if (FanSkill::Trace != nullptr)
            FanSkill::Trace->push_back("rune " + what);
        return false;
    }
};

// A row with one area of shape type 1, radius 5 and angle 90, and a single level value of 1. With
// casting left at 0 the skill is used at once.
Config::OneSkill FanRow(std::uint32_t id, float coolDown, float casting = 0) {
    auto row = SkillRow(id, coolDown, {1}, 0, casting);
    auto* area = row.add_area();
    area->set_shapetype(1);
    area->add_shapevalue(5);
    area->add_shapevalue(90);
    return row;
}

}  // namespace

class SkillBases : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        FanSkill::Trace = &trace;
        FanSkill::CastAnim.clear();
        FanSkill::State = 0;
        MessageRecorder::frame = 0;
        // Effects are recorded by name instead of being loaded. Showing one returns a fresh empty
        // object, so the caller has something to hold and later hand back for destruction.
        BattleServices::InstallEffects(
            {[this](const std::string& n) { preloads.push_back(n); },
             [this](const std::string& n, platform::Transform*, float, const platform::Vector3&,
                    float) {
                 effects.push_back(n);
                 return platform::GameObject::Create(n);
             },
             {},
             [this](platform::GameObject* e) { effects.push_back("destroy " + e->Name()); }});
    }
    void TearDown() override {
        // Cleared before the base tears down, so that a skill ending during the teardown writes
        // nothing.
        FanSkill::Trace = nullptr;
        SkillFixture::TearDown();
    }
    void Frame(float seconds = 1.0f / 30) {
        // Counted before the step, so that messages sent during the step carry this frame's number
        // and the first frame after a start is 1.
        ++MessageRecorder::frame;
        Step(seconds);
    }
    // Matches the word anywhere in a line, so exits of fan skills, stages and runes are all
    // returned in trace order.
    std::vector<std::string> Exits() const {
        std::vector<std::string> out;
        for (const auto& line : trace)
            if (line.find("exit") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // Tests that create actors from these ids keep the result in a local for their whole length
    // and make it before the actor.
    SkillRegistry::TestEntries Classes() {
        return SkillRegistry::TestEntries({{900, "FanSkill", &MakeSkillComponent<FanSkill>},
                                           {901, "StageSkill", &MakeSkillComponent<StageSkill>},
                                           {902, "NotingRune", &MakeSkillComponent<NotingRune>}});
    }
};

TEST_F(SkillBases, UseWithoutCastingRunsAtOnceAndFallsBackToTheExitAfterFiveSeconds) {
    const auto classes = Classes();
    Rows({{9001, FanRow(900, 4)}});
    auto& casts = Record<MessageParamShowSkillCast>();
    auto* hero = Actor("Hero", {SkillEntry(9001)});
    hero->personSkill()->ShowSkillCast = true;
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_EQ(trace, (std::vector<std::string>{"900 casting", "900 used"}));
    // Without a casting time there is no cast bar, even with ShowSkillCast on.
    EXPECT_TRUE(casts.empty());
    EXPECT_FLOAT_EQ(hero->personSkill()->CurrentCd(0)->CD.Value(), 4);
    // 149 frames of 1/30 s make 4.97 s and the two below pass 5 s; the frame of slack on either
    // side keeps float rounding out of the result.
    Steps(149);  // no animation, no relay: only the fallback ends the use
    EXPECT_TRUE(Exits().empty());
    Steps(2);
    EXPECT_EQ(Exits(), (std::vector<std::string>{"900 exit"}));
    EXPECT_FALSE(hero->isInSkill);
}

TEST_F(SkillBases, CastingUsesWhenTheCountdownEndsAndABreakCostsTheFullCoolDown) {
    const auto classes = Classes();
    auto breakable = FanRow(900, 6, 1);
    breakable.set_interruptable(1);
    Rows({{9001, breakable}, {9002, FanRow(900, 6, 1)}});
    auto& casts = Record<MessageParamShowSkillCast>();
    auto* hero = Actor("Hero", {SkillEntry(9001), SkillEntry(9002)});
    hero->personSkill()->ShowSkillCast = true;
    ASSERT_TRUE(hero->personSkill()->UseSkill(0));
    // With one second of casting, the request alone only starts the cast; the use has to wait for
    // the countdown.
    EXPECT_EQ(trace, (std::vector<std::string>{"900 casting"}));
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_TRUE(casts[0].IsShow);
    EXPECT_TRUE(casts[0].CanBreak);
    int frames = 0;
    // Waits for the second trace line. The limit of 60 frames turns a cast that never ends into a
    // failure instead of a hang.
    while (trace.size() == 1 && frames < 60) {
        Step(0.1f);
        ++frames;
    }
    EXPECT_EQ(trace.back(), "900 used");
    EXPECT_LE(hero->personSkill()->CurrentCd(0)->CastCD.Value(), 0);
    // Ten steps of 0.1 s are expected, and the tolerance allows one step more or less.
    EXPECT_NEAR(frames * 0.1f, 1.0f, 0.11f);

    // A break mid-cast: no use, the full cool-down, the bar hidden; outside a cast: refused.
    hero->personSkill()->CurrentCd(0)->Reset();
    trace.clear();
    ASSERT_TRUE(hero->personSkill()->UseSkill(0));
    Step(0.5f);
    EXPECT_TRUE(hero->personSkill()->BreakDown());
    EXPECT_FALSE(casts.back().IsShow);
    Steps(20, 0.1f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "900 used"), 0);
    // The 6 s start at the break, and 20 steps of 0.1 s have run since, which leaves 4.
    EXPECT_NEAR(hero->personSkill()->CurrentCd(0)->CD.Value(), 6 - 2, 0.01f);
    // The cast is over by now, so even an interruptable row has nothing to break.
    EXPECT_FALSE(hero->personSkill()->SkillAt(0)->BreakDown());
    ASSERT_TRUE(hero->personSkill()->UseSkill(1));  // Interruptable 0
    Step(0.2f);
    // Here a cast is running, so the refusal comes from the row alone.
    EXPECT_FALSE(hero->personSkill()->SkillAt(1)->BreakDown());
}

// The expected speed is a length divided by the casting time. Three parts give 3 / 2.4 = 1.25 and
// 4 / 3.6, the length growing to the next whole second; two parts give 2 / 1.6 and 2 / 4, and one
// part gives 1 / 2. Three parts need at least 2 s, so 1.9 is refused.
TEST_F(SkillBases, CastAnimationSpeedFollowsTheCastingTime) {
    const auto classes = Classes();
    struct Case {
        const char* anim;
        float casting;
        float speed;  // 0: unchanged, with the error
    };
    const Case cases[] = {{"cast1-2-3", 2.4f, 1.25f}, {"cast1-2-3", 3.6f, 4 / 3.6f},
                          {"cast1-2-3", 1.9f, 0},     {"cast1-2", 1.6f, 1.25f},
                          {"cast1-3", 4, 0.5f},       {"cast1", 2, 0.5f}};
    std::uint32_t key = 9001;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.anim) + " " + std::to_string(c.casting));
        FanSkill::CastAnim = c.anim;
        Rows({{key, FanRow(900, 1, c.casting)}});
        auto* hero = Actor("Hero", {SkillEntry(key)});
        auto* animator = hero->GetGameObject()->AddComponent<platform::Animator>();
        // Set after the actor is built but before the use, because the speed is applied when
        // casting starts.
        hero->PlayerAnim = animator;
        // None of the cases yields 7, so finding it afterwards proves the speed was left alone.
        animator->SetSpeed(7);
        engineErrors.clear();
        hero->personSkill()->UseSkill(0);
        if (c.speed == 0) {
            EXPECT_FLOAT_EQ(animator->speed(), 7);
            EXPECT_EQ(engineErrors, (std::vector<std::string>{"持续时间不能小于2"}));
        } else {
            EXPECT_FLOAT_EQ(animator->speed(), c.speed);
        }
        ++key;
    }
}

// Level 0 reads the first level row without complaint. Level 7 of 2 falls back to the last row and
// logs it. A skill with no level rows is not built, and its slot stays empty.
TEST_F(SkillBases, LevelRowsAndValueReads) {
    const auto classes = Classes();
    auto row = FanRow(900, 2);
    row.mutable_properties(0)->mutable_skillvalue(0)->set_value(0, 3);
    // Copied into a local before the row list grows, since adding an element may move the existing
    // ones. Only the value changed below differs between the two levels.
    auto second = *row.mutable_properties(0);
    second.mutable_skillvalue(0)->set_value(0, 5);
    *row.add_properties() = second;
    auto bare = FanRow(900, 2);
    bare.clear_properties();
    Rows({{9001, row}, {9002, bare}});
    auto* hero = Actor("Hero", {SkillEntry(9001, 0), SkillEntry(9001, 7), SkillEntry(9002)});
    EXPECT_FLOAT_EQ(dynamic_cast<SkillBase*>(hero->personSkill()->SkillAt(0))->SR, 3);
    EXPECT_FLOAT_EQ(dynamic_cast<SkillBase*>(hero->personSkill()->SkillAt(1))->SR, 5);
    EXPECT_EQ(engineErrors,
              (std::vector<std::string>{"900 skill cfg err,skilllevel=7, cfg count=2"}));
    EXPECT_EQ(hero->personSkill()->SkillAt(2), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("skill 900 has no level rows"), std::string::npos);
}

// A ratio of 1 makes the outcome certain: the use succeeds, no cool-down starts and the stored
// charge is still there.
TEST_F(SkillBases, NotColddownTakesNoCharge) {
    const auto classes = Classes();
    Rows({{9001, FanRow(900, 4)}});
    auto* hero = Actor("Hero", {SkillEntry(9001)});
    hero->PersonAttr()->SkillNotColddownRation = 1;
    ASSERT_TRUE(hero->personSkill()->UseSkill(0));
    EXPECT_FLOAT_EQ(hero->personSkill()->CurrentCd(0)->CD.Value(), 0);
    EXPECT_EQ(hero->personSkill()->CurrentCd(0)->CurrentSaveCount.Value(), 1);
}

TEST_F(SkillBases, OneDamageSequenceSendsOneMessagePerFrameOnTheGameClock) {
    auto* holder = platform::GameObject::Create("Holder")->AddComponent<MessageRecorder>();
    // Starts the sequence at about 10 s of game time, which shows that the times are counted from
    // the call and not from the clock's zero. The small tolerance avoids an extra step when the
    // summed floats land just below 10.
    while (platform::Time::time() < 10 - 1e-4f)
        Frame(0.05f);
    SendSkillMsgManual sender;
    sender.SendMsgOneDamage(0, 0.6f, 0.7f, 0.9f, 1.5f, holder);
    // Even the sound at time 0 waits for the first frame; nothing is sent inside the call while
    // the duration is above zero.
    EXPECT_TRUE(holder->lines.empty());
    const int start = MessageRecorder::frame;
    for (int i = 0; i < 40; ++i)
        Frame(0.05f);
    EXPECT_EQ(holder->lines, (std::vector<std::string>{"AnimMsgPlaySound", "AnimMsgSkilingBegine",
                                                       "AnimMsgEnableSkillDamage",
                                                       "AnimMsgSkilingEnd", "AnimMsgSkilExit"}));
    std::vector<int> after;
    for (int f : holder->frames)
        after.push_back(f - start);
    // Each time divided by the 0.05 s step gives its frame: 0.6 is 12, 0.7 is 14, 0.9 is 18 and
    // 1.5 is 30, with time 0 on frame 1.
    EXPECT_EQ(after, (std::vector<int>{1, 12, 14, 18, 30}));

    // All zero: the exit inside the call; duration 1 with end 2: no end message.
    holder->lines.clear();
    sender.SendMsgOneDamage(0, 0, 0, 0, 0, holder);
    EXPECT_EQ(holder->lines, (std::vector<std::string>{"AnimMsgSkilExit"}));
    holder->lines.clear();
    sender.SendMsgOneDamage(0, 0, 0, 2, 1, holder);
    Steps(40, 0.05f);
    EXPECT_EQ(std::count(holder->lines.begin(), holder->lines.end(), "AnimMsgSkilingEnd"), 0);
    EXPECT_EQ(holder->lines.back(), "AnimMsgSkilExit");
}

TEST_F(SkillBases, MultiDamageTicksAndTheFrameCountIgnoresPause) {
    auto* holder = platform::GameObject::Create("Holder")->AddComponent<MessageRecorder>();
    SendSkillMsgManual sender;
    sender.SendMsgMutiDamage(0, 0.05f, 0.2f, 1.0f, holder);
    // 22 frames make 1.1 s, just past the duration of 1.0. Damage every 0.2 s then falls at 0.2,
    // 0.4, 0.6, 0.8 and 1.0, five times in all.
    for (int i = 0; i < 22; ++i)
        Frame(0.05f);
    const std::vector<std::string> expected{"AnimMsgPlaySound",         "AnimMsgSkilingBegine",
                                            "AnimMsgEnableSkillDamage", "AnimMsgEnableSkillDamage",
                                            "AnimMsgEnableSkillDamage", "AnimMsgEnableSkillDamage",
                                            "AnimMsgEnableSkillDamage", "AnimMsgSkilExit"};
    EXPECT_EQ(holder->lines, expected);
    // Time 0 and time 0.05 are both due on the first frame, and the sound still goes first.
    EXPECT_EQ(holder->frames.front(), holder->frames[1]);
    EXPECT_EQ(holder->frames[6], holder->frames[7]);  // the fifth damage and the exit share 1.0 s

    // Paused: the timed sequence waits, the frame count goes on; a stopped sequence says nothing.
    holder->lines.clear();
    platform::Time::SetTimeScale(0);
    sender.SendMsgOneDamage(0.1f, 0.1f, 0.1f, 0.1f, 0.5f, holder);
    SendSkillMsgManual::SendMsgDelayFrameCount(1, holder);
    Frame(0.05f);
    EXPECT_EQ(holder->lines, (std::vector<std::string>{"AnimMsgSkilExit"}));
    // Stops the sequence that was held by the pause. Otherwise the 20 frames below, 1 s of running
    // time, would carry it past its 0.5 s duration and send its messages.
    sender.StopAllCoroutine();
    platform::Time::SetTimeScale(1);
    Steps(20, 0.05f);
    EXPECT_EQ(holder->lines, (std::vector<std::string>{"AnimMsgSkilExit"}));
    // A count of zero sends the exit inside the call, without waiting for a frame.
    SendSkillMsgManual::SendMsgDelayFrameCount(0, holder);
    EXPECT_EQ(holder->lines.size(), 2u);
}

TEST_F(SkillBases, SkillStateRelaySendsEachMomentOncePerVisit) {
    auto* object = platform::GameObject::Create("Model");
    auto* log = object->AddComponent<MessageRecorder>();
    auto* animator = object->AddComponent<platform::Animator>();
    const auto at = [](float t) {
        platform::AnimatorStateInfo info;
        info.normalizedTime = t;
        return info;
    };
    // With its default times every moment is due at 0, so the first update sends them all in
    // order. The four updates after it must stay silent.
    SkillAttackBehaviour relay;
    for (int i = 0; i < 5; ++i)
        relay.OnStateUpdate(*animator, at(0), 0);
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"AnimMsgSkilingBegine", "AnimMsgPlaySound",
                                        "AnimMsgEnableSkillDamage", "AnimMsgSkilExit"}));
    // The exit has already gone out during the visit, so leaving the state does not send a second
    // one.
    relay.OnStateExit(*animator, at(0), 0);
    EXPECT_EQ(log->lines.size(), 4u);

    // Damage at 0.98 of a loop is not seen by a frame at 1.03; left early: the exit on leaving.
    log->lines.clear();
    // The relay compares the fraction of the current loop, which stays below 1, so a time of 1 is
    // not reached. Damage is then the only moment an update can send.
    relay.preTime = relay.soundTime = 1;
    relay.damageTime = 0.98f;
    relay.postBegineTime = 1;
    relay.OnStateUpdate(*animator, at(0.95f), 0);
    relay.OnStateUpdate(*animator, at(1.03f), 0);
    EXPECT_TRUE(log->lines.empty());
    // The fraction is 0.98 again in the second loop, which is when the damage missed in the first
    // one is sent.
    relay.OnStateUpdate(*animator, at(1.98f), 0);
    relay.OnStateExit(*animator, at(2), 0);
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"AnimMsgEnableSkillDamage", "AnimMsgSkilExit"}));
    log->lines.clear();
    relay.OnStateUpdate(*animator, at(0.99f), 0);  // a new visit sends again
    EXPECT_EQ(log->lines, (std::vector<std::string>{"AnimMsgEnableSkillDamage"}));

    log->lines.clear();
    // The support relay sends its enter message on the first update and its exit message on
    // leaving; the second update adds nothing.
    SupportSkillBehaviour support;
    support.OnStateUpdate(*animator, at(0), 0);
    support.OnStateUpdate(*animator, at(0), 0);
    support.OnStateExit(*animator, at(0), 0);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"AnimMsgOnSupportEnterSkill",
                                                    "AnimMsgOnSupportExitSkill"}));
}

TEST_F(SkillBases, RelayFieldsAreCheckedOnLoad) {
    auto* animator = platform::GameObject::Create("Model")->AddComponent<platform::Animator>();
    // Attaches a one-state controller whose only behaviour is the given JSON, so that a failure
    // can come only from that behaviour's fields.
    const auto load = [&](const std::string& behaviour) {
        const std::string json =
            R"({"clips": [{"name": "S", "length": 1}], "layers": [{"name": "Base",
            "defaultState": "skill1", "states": [{"name": "skill1", "clip": "S",
            "battleBehaviours": [)" +
            behaviour + "]}]}]}";
        BattleStateBehaviours::Attach(*animator, "Relay", json);
    };
    EXPECT_NO_THROW(load(R"({"kind": "SkillAttackBehaviour", "damageTime": 0.5})"));
    // Caught by hand because the text matters: it has to name both the controller and the refused
    // field, so that the faulty data can be found.
    try {
        load(R"({"kind": "SkillAttackBehaviour", "slowTimeStart": 0.5})");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Relay"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("slowTimeStart"), std::string::npos);
    }
    // A known kind with a text where a number belongs is refused with the same exception type.
    EXPECT_THROW(load(R"({"kind": "SupportSkillBehaviour", "ExitTime": "late"})"),
                 std::invalid_argument);
}

TEST_F(SkillBases, TimedStageUsedInTimeOrTimingOut) {
    const auto classes = Classes();
    Rows({{9101, SkillRow(901)}});
    auto* hero = Actor("Hero", {SkillEntry(9101)});
    auto* stage = dynamic_cast<SkillBaseOnce*>(hero->personSkill()->SkillAt(0));
    ASSERT_NE(stage, nullptr);
    std::vector<float> shares;
    int timeOuts = 0;
    stage->OnSubSkillTimeCountDown = [&](float p) { shares.push_back(p); };
    stage->OnSubSkillTimeOut = [&] { ++timeOuts; };
    stage->StartCountDown();
    Steps(30);
    // Called on the stage itself one second into its window, so only the stage's own countdown is
    // at work here.
    ASSERT_TRUE(stage->UseSkillS());
    EXPECT_EQ(stage->CurrentCd()->BoradCD.Value(), 0);
    EXPECT_EQ(shares.back(), 0);
    // Another 4 s run well past the window; the use must have ended the countdown, or the time-out
    // would fire here.
    Steps(120);
    EXPECT_EQ(timeOuts, 0);

    shares.clear();
    stage->StartCountDown();
    // The window is 3 s: 89 frames are 2.97 s and two more make 3.03 s.
    Steps(89);
    EXPECT_EQ(timeOuts, 0);
    Steps(2);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_LE(shares.back(), 0);
    // A countdown that has run out reports it once and does not start again by itself.
    Steps(30);
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(SkillBases, RunePublishesAfterEveryChildIsSetUpAndPassivesRefuseUse) {
    const auto classes = Classes();
    auto rune = SkillRow(902, 0, {0.25f, 3});
    Rows({{9201, rune}});
    std::vector<std::string> order;
    // Subscribed before the actor exists, because the rune publishes while the actor is being
    // built.
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamSkillInterface>()
        .Subscribe([&](const MessageParamSkillInterface& m) {
            order.push_back("publish " + std::to_string(m.Id));
            // The message carries the level's values from the row, in row order.
            EXPECT_EQ(m.param, (std::vector<float>{0.25f, 3}));
        })
        .AddTo(subscriptions);
    auto& failed = Record<MessageParamUseSkillFailed>();
    auto* hero = Actor("Hero", {SkillEntry(9201)});
    EXPECT_EQ(order, (std::vector<std::string>{"publish 902"}));
    EXPECT_FALSE(hero->TryUseSkill(0));
    EXPECT_EQ(failed.size(), 1u);
    // A passive has no cool-down record, so code walking the slots must check for null before
    // reading one.
    EXPECT_EQ(hero->personSkill()->SkillAt(0)->CurrentCd(), nullptr);
}

TEST_F(SkillBases, OneRuneContainerSharesTheRecordAndForwardsInOrder) {
    const auto classes = Classes();
    auto container = SkillRow(100000);
    auto* stage = container.add_skillcontainer();
    stage->set_activeskill(9001);
    stage->add_passiveskill(9201);
    Rows({{1201, container}, {9001, FanRow(900, 4)}, {9201, SkillRow(902)}});
    auto entry = SkillEntry(1201);
    // Each pair is a child's row key and its level. The container's stages name the same keys,
    // which is how a child finds its stage.
    entry->childSkills = PersonSkillData::ChildSkills{{9001, 1}, {9201, 1}};
    auto* hero = Actor("Hero", {entry});
    auto* box = dynamic_cast<Skill100000*>(hero->personSkill()->SkillAt(0));
    ASSERT_NE(box, nullptr);
    // With a single stage the container hands out the child's own record, so both show the same
    // cool-down.
    EXPECT_EQ(box->CurrentCd(), box->ActiveAt(0)->CurrentCd());
    auto& infos = Record<MessageParamChangeSkillInfo>();
    ASSERT_TRUE(hero->TryUseSkill(0));
    // The messages an animation would send are sent by hand. The active skill gets each one before
    // the rune, and the rune hears of the use only after the active skill has accepted it.
    hero->GetGameObject()->SendMessage("AnimMsgSkilingBegine");
    hero->GetGameObject()->SendMessage("AnimMsgPlaySound");
    hero->GetGameObject()->SendMessage("AnimMsgEnableSkillDamage");
    hero->GetGameObject()->SendMessage("AnimMsgSkilExit");
    EXPECT_EQ(trace, (std::vector<std::string>{"900 casting", "900 used", "rune use", "900 begin",
                                               "rune begin", "900 sound", "900 damage",
                                               "rune damage", "900 exit", "rune exit"}));
    EXPECT_TRUE(infos.empty());
    EXPECT_FLOAT_EQ(box->CurrentCd()->CD.Value(), 4);
    trace.clear();
    // Makes sure that the refusal below comes from the running 4 s cool-down and not from the
    // actor still being busy.
    hero->isInSkill = false;
    EXPECT_FALSE(hero->TryUseSkill(0));  // the hero skill refuses: the rune is not told
    EXPECT_TRUE(trace.empty());

    // No children: refused, nothing forwarded.
    Rows({{1201, container}});
    auto empty = SkillEntry(1201);
    auto* bare = Actor("Bare", {empty});
    EXPECT_TRUE(EndsWith(errors.back(), "no child skill data in container,id=1201"));
    EXPECT_FALSE(bare->TryUseSkill(0));
}

TEST_F(SkillBases, TwoStageChainWalksItsWindowsAndCoolsDownAfterwards) {
    const auto classes = Classes();
    auto container = SkillRow(100000);
    container.add_skillcontainer()->set_activeskill(9001);
    container.add_skillcontainer()->set_activeskill(9101);
    Rows({{1301, container}, {9001, FanRow(900, 4)}, {9101, SkillRow(901)}});
    auto entry = SkillEntry(1301);
    entry->childSkills = PersonSkillData::ChildSkills{{9001, 1}, {9101, 1}};
    auto& infos = Record<MessageParamChangeSkillInfo>();
    auto* hero = Actor("Hero", {entry});
    auto* box = dynamic_cast<Skill100000*>(hero->personSkill()->SkillAt(0));
    ASSERT_NE(box, nullptr);
    auto cd = box->CurrentCd();
    // With two stages the container keeps its own record, because the chain cools down as a whole
    // and not with its first stage.
    EXPECT_NE(cd, box->ActiveAt(0)->CurrentCd());
    const auto exit = [&] { hero->GetGameObject()->SendMessage("AnimMsgSkilExit"); };

    for (const bool useStageOne : {true, false}) {
        SCOPED_TRACE(useStageOne ? "stage 1 used" : "window out");
        ASSERT_TRUE(hero->TryUseSkill(0));
        // Using stage 0 does not start the chain's cool-down; that waits until the chain is
        // finished or its window closes.
        EXPECT_EQ(cd->CD.Value(), 0);
        ASSERT_FALSE(infos.empty());
        // The next stage's row is announced at the use, before the exit makes that stage active.
        EXPECT_EQ(infos.back().cfgInfo->skillid(), 901u);
        exit();
        EXPECT_EQ(box->ActiveIndex(), 1);
        Step();
        // The share of the window still open: after one frame of 3 s it is about 0.99.
        EXPECT_GT(cd->BoradCD.Value(), 0.9f);
        if (useStageOne) {
            // One second, well inside the 3 s window.
            Steps(30);
            ASSERT_TRUE(hero->TryUseSkill(0));
            exit();
        } else {
            // 3.33 s, past the window, so the chain falls back to stage 0 without a second use.
            Steps(100);
        }
        EXPECT_EQ(box->ActiveIndex(), 0);
        EXPECT_EQ(infos.back().cfgInfo->skillid(), 900u);
        // Stage 0's MaxCD, less what ran since the window closed.
        EXPECT_GT(cd->CD.Value(), 3.6f);
        EXPECT_LE(cd->CD.Value(), 4);
        // The chain and its first stage hold separate records, so both have to be cleared before
        // the second pass can use the skill at once.
        box->Reset();
        box->ActiveAt(0)->Reset();
        hero->isInSkill = false;
        cd->Reset();
    }

    // A reset at stage 1 returns to stage 0, usable at once.
    ASSERT_TRUE(hero->TryUseSkill(0));
    exit();
    ASSERT_EQ(box->ActiveIndex(), 1);
    // The set's reset reaches the container's children too: the first stage's own cool-down is
    // gone as well, or the use at the end would be refused.
    hero->personSkill()->ResetAllSkill();
    EXPECT_EQ(box->ActiveIndex(), 0);
    EXPECT_EQ(infos.back().cfgInfo->skillid(), 900u);
    EXPECT_TRUE(hero->TryUseSkill(0));
}

TEST_F(SkillBases, CastShowsTheRowsAreaOnTheGroundUntilTheCastEnds) {
    const auto classes = Classes();
    // Both mark prefabs need a projector with a material, since the cast writes the size and the
    // shape values into them.
    for (const char* path : {"Client/ProjectorCircle", "Client/ProjectorRectangle"}) {
        platform::Resources::RegisterPrefab(path, [](platform::GameObject& root) {
            root.AddComponent<platform::Projector>()->SetMaterial(
                platform::Material::Create(nullptr, "Mark"));
        });
    }
    platform::GameObject::Create("OXPoolManager")->AddComponent<Flint::OXPoolManager>();
    auto fan = FanRow(900, 6, 2);
    fan.set_interruptable(1);
    auto rectangle = FanRow(900, 6, 2);
    // Turns the fan into a rectangle, with the first value as width 6 and the second as length 2.
    rectangle.mutable_area(0)->set_shapetype(3);
    rectangle.mutable_area(0)->set_shapevalue(0, 6);
    rectangle.mutable_area(0)->set_shapevalue(1, 2);
    Rows({{9001, fan}, {9002, rectangle}});
    auto* hero = Actor("Hero", {SkillEntry(9001), SkillEntry(9002)});
    hero->personSkill()->ShowSkillRangle = true;
    // Set to 2 so that sizes given in world units can be told from offsets in the actor's local
    // space.
    hero->GetTransform()->SetLocalScale({2, 2, 2});
    auto* set = hero->personSkill();

    ASSERT_TRUE(set->UseSkill(0));
    auto* fanSkill = dynamic_cast<SkillBase*>(set->SkillAt(0));
    auto* mark = fanSkill->Projector();
    ASSERT_NE(mark, nullptr);
    // The radius goes into the projector as it stands, without the actor's scale.
    EXPECT_FLOAT_EQ(mark->orthographicSize(), 5);
    // The material takes the cosine of half the angle: 90 / 2 = 45 degrees, about 0.707.
    EXPECT_NEAR(mark->material()->GetFloat("_CosAngle"), std::cos(std::numbers::pi_v<float> / 4),
                1e-6f);
    Step(0.5f);
    ASSERT_TRUE(set->BreakDown());
    EXPECT_EQ(fanSkill->Projector(), nullptr);

    // Length 2, width 6: pushed half its length forward in the actor's scale, three times as wide.
    ASSERT_TRUE(set->UseSkill(1));
    auto* bar = dynamic_cast<SkillBase*>(set->SkillAt(1))->Projector();
    ASSERT_NE(bar, nullptr);
    // Half the length is 1, and divided by the actor's scale of 2 it gives the local offset of
    // 0.5. The size below is half the length too, and the aspect is 6 / 2 = 3.
    EXPECT_FLOAT_EQ(bar->GetTransform()->LocalPosition().z, 0.5f);
    EXPECT_FLOAT_EQ(bar->aspectRatio(), 3);
    EXPECT_FLOAT_EQ(bar->orthographicSize(), 1);
    // 70 frames are 2.33 s, just past the 2 s cast.
    Steps(70);  // the cast ends in use: the mark goes
    EXPECT_EQ(dynamic_cast<SkillBase*>(set->SkillAt(1))->Projector(), nullptr);
}

// A status on the actor or on the enemy leads through its row to an effect name, which is appended
// to the character folder. A name that climbs out with ".." is logged and not preloaded.
TEST_F(SkillBases, StatusEffectsArePreloadedOnlyUnderTheCharacterFolder) {
    const auto classes = Classes();
    tables.Load<Config::StatusTable>(
        R"({"Contents": {"51": {"ID": 51, "Effect": 71}, "52": {"ID": 52, "Effect": 72}}})");
    tables.Load<Config::EffectTable>(
        R"({"Contents": {"71": {"ID": 71, "Effect": "Hit/Spark"},
                         "72": {"ID": 72, "Effect": "../../Save/profile"}}})");
    auto row = FanRow(900, 1);
    row.add_statusonself(51);
    row.add_statusonenemy(52);
    Rows({{9001, row}});
    Actor("Hero", {SkillEntry(9001)});
    // Exactly one preload is expected for the valid name.
    EXPECT_EQ(std::count(preloads.begin(), preloads.end(), "Client/Characters/Hit/Spark"), 1);
    for (const auto& name : preloads)
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("../../Save/profile"), std::string::npos);
}

TEST_F(SkillBases, AnActiveSkillsEffectIsItsOwnIdsUnlessItsClassNamesAnotherOrNone) {
    const auto classes = Classes();
    struct Case {
        std::uint32_t skillId;
        const char* effect;  // "" for none
    };
    const Case cases[] = {
        {900, "Client/Characters/skilleffect_900"},    // a test class naming nothing
        {501, "Client/Characters/skilleffect_501"},    // a game class that lost its override
        {1001, "Client/Characters/skilleffect_1000"},  // names another id
        {5005, "Client/Characters/skilleffect_5004"},  // one class under several ids
        {504, ""},                                     // has no effect of its own
        {902, ""},                                     // a passive names none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillId);
        preloads.clear();
        // The row is stored under its own skill id here, so the key and the id are the same
        // number.
        Rows({{c.skillId, SkillRow(c.skillId)}});
        auto* actor = Actor("Actor" + std::to_string(c.skillId), {SkillEntry(c.skillId)});
        auto* skill = actor->personSkill()->SkillAt(0);
        ASSERT_NE(skill, nullptr);
        // A passive is no SkillBase and has no effectPrefab to compare; for it only the preloads
        // are checked.
        if (auto* active = dynamic_cast<SkillBase*>(skill)) {
            EXPECT_EQ(active->effectPrefab(), c.effect);
        }
        // Counts just the skill effects, so that other preloads made for the actor do not disturb
        // the result.
        const auto own = std::count_if(preloads.begin(), preloads.end(), [](const std::string& n) {
            return n.starts_with("Client/Characters/skilleffect_");
        });
        EXPECT_EQ(own, *c.effect == 0 ? 0 : 1);
        if (*c.effect != 0) {
            EXPECT_EQ(std::count(preloads.begin(), preloads.end(), c.effect), 1);
        }
    }
}

TEST_F(SkillBases, RuneCallbackOutlivingTheRuneDoesNothing) {
    const auto classes = Classes();
    Rows({{9201, SkillRow(902, 0, {1})}});
    std::function<void(const std::any&)> kept;
    // Keeps a copy of the callback beyond the message, as a receiver that calls back later would.
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamSkillInterface>()
        .Subscribe([&](const MessageParamSkillInterface& m) { kept = m.CallBack; })
        .AddTo(subscriptions);
    auto* hero = Actor("Hero", {SkillEntry(9201)});
    ASSERT_TRUE(kept);
    kept(std::any(3));
    EXPECT_EQ(trace, (std::vector<std::string>{"rune callback 3"}));
    hero->personSkill()->SkillAt(0)->SkillDestroy();
    // The destroyed component leaves the actor only once a frame has run, so the callback is tried
    // after that.
    Step();
    kept(std::any(4));
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(SkillBases, ContainerChildrenNoStageNamesAndStagesThatAreNotTimed) {
    const auto classes = Classes();
    auto container = SkillRow(100000);
    container.add_skillcontainer()->set_activeskill(9001);
    container.add_skillcontainer()->set_activeskill(9002);
    Rows({{1401, container},
          {9001, FanRow(900, 4)},
          {9002, FanRow(900, 2)},
          {9003, FanRow(900, 3)}});
    auto entry = SkillEntry(1401);
    // 9003 is given as a child, but neither stage of the container names it.
    entry->childSkills = PersonSkillData::ChildSkills{{9001, 1}, {9003, 1}, {9002, 1}};
    auto* hero = Actor("Hero", {entry});
    // Lets the frame pass in which the rejected child is really removed; counting the components
    // earlier could still find it.
    Step();
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(
        EndsWith(errors.back(),
                 " child skill data  not config in skill.xls child Id=9003,containerId=1401"));
    // The orphan is gone: only the two stages remain on the actor.
    EXPECT_EQ(hero->GetGameObject()->GetComponents<FanSkill>().size(), 2u);

    auto* box = dynamic_cast<Skill100000*>(hero->personSkill()->SkillAt(0));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(hero->TryUseSkill(0));
    // The exit would open the window for stage 1, but 9002 is a plain fan skill without a
    // countdown. The chain logs this, returns to stage 0 and cools down with that stage's 4 s.
    hero->GetGameObject()->SendMessage("AnimMsgSkilExit");
    EXPECT_NE(errors.back().find("container 1401: stage child 9002 is no timed stage"),
              std::string::npos);
    EXPECT_EQ(box->ActiveIndex(), 0);
    EXPECT_FLOAT_EQ(box->CurrentCd()->CD.Value(), 4);
}

// A fighter whose "skill1" state carries the relay, four monsters around it and a fan skill of
// radius 5 and 90 degrees to its front.
TEST_F(SkillBases, FighterCastsAFanSkillThroughItsSkillState) {
    const auto classes = Classes();
    // The same text is read twice: once for the clips, states and transitions, and once for the
    // relay attached to skill1.
    static const char* const controller = R"({
        "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Skill", "length": 1}],
        "parameters": [{"name": "SkillID", "type": "int"}],
        "layers": [{"name": "Base", "defaultState": "Idle",
          "states": [{"name": "Idle", "clip": "Idle"},
                     {"name": "skill1", "clip": "Skill", "battleBehaviours": [
                       {"kind": "SkillAttackBehaviour", "preTime": 0.1, "soundTime": 0.2,
                        "damageTime": 0.4, "postBegineTime": 0.9}]}],
          "transitions": [{"from": "skill1", "to": "Idle", "duration": 0, "exitTime": 1.0}]}]})";
    Rows({{9001, FanRow(900, 4)}});
    // Must be set before the use, as it is the number that leads the animator into the skill1
    // state.
    FanSkill::State = 1;

    struct Fight {
        Person* hero = nullptr;
        platform::Animator* animator = nullptr;
        std::vector<Person*> monsters;  // in front, in front aside, behind, too far
    };
    // Starts from an empty engine and a freshly seeded battle, so that two fights with one seed
    // can be compared line by line.
    const auto setUp = [&](std::int32_t seed) {
        platform::Engine::Instance().Reset();
        BattleServices::BeginBattle(seed);
        // The reset engine no longer has the monsters of an earlier fight, so their pointers must
        // leave the roster before the next use looks for targets.
        roster.CurrentMonsters.clear();
        trace.clear();
        Fight f;
        f.hero = Actor("Hero", {SkillEntry(9001)});
        f.hero->GetGameObject()->AddComponent<PersonAttack>();
        f.animator = f.hero->GetGameObject()->AddComponent<platform::Animator>(
            platform::AnimatorController::FromJson("Fighter", controller));
        BattleStateBehaviours::Attach(*f.animator, "Fighter", controller);
        f.hero->PlayerAnim = f.animator;
        // The fan reaches 5 and opens 45 degrees to each side. The second monster stands 2.5 away
        // at about 37 degrees and is inside; the third is behind, and the fourth is too far at 9.
        const platform::Vector3 at[] = {{0, 0, 3}, {1.5f, 0, 2}, {0, 0, -3}, {0, 0, 9}};
        for (const auto& position : at) {
            auto* monster =
                Fighter("M" + std::to_string(f.monsters.size()), {{105, 500}, {101, 2}});
            monster->GetTransform()->SetPosition(position);
            roster.CurrentMonsters.push_back({monster, RosterMonster::MonsterType::normal});
            f.monsters.push_back(monster);
        }
        return f;
    };
    const auto run = [&](Fight& f, int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            std::string hp;
            for (const auto* m : f.monsters)
                hp += " " + std::to_string(m->HP());
            // One line a frame with each monster's health, so that comparing two traces also
            // compares when and how hard each hit landed.
            trace.push_back("@" + std::to_string(i) + hp);
        }
    };
    // Drops the health lines and leaves the skill's phases alone.
    const auto phases = [&] {
        std::vector<std::string> out;
        for (const auto& line : trace)
            if (line[0] != '@')
                out.push_back(line);
        return out;
    };

    Fight f = setUp(7);
    ASSERT_TRUE(f.hero->TryUseSkill(0));
    // 45 frames are 1.5 s, enough for the 1 s clip to end and leave the state.
    run(f, 45);
    EXPECT_EQ(phases(), (std::vector<std::string>{"900 casting", "900 used", "900 begin",
                                                  "900 sound", "900 damage", "900 exit"}));
    EXPECT_LT(f.monsters[0]->HP(), 500);
    EXPECT_LT(f.monsters[1]->HP(), 500);
    EXPECT_FLOAT_EQ(f.monsters[2]->HP(), 500);
    EXPECT_FLOAT_EQ(f.monsters[3]->HP(), 500);
    EXPECT_NEAR(f.hero->personSkill()->CurrentCd(0)->CD.Value(), 4 - 1.5f, 0.05f);
    EXPECT_FALSE(f.hero->isInSkill);
    // Copied now, because the trace is cleared for the second use and compared again at the end.
    const std::vector<std::string> first = trace;

    // Cut off after the damage: the exit comes as the state is left, and the fallback stays quiet.
    f.hero->personSkill()->CurrentCd(0)->Reset();
    trace.clear();
    ASSERT_TRUE(f.hero->TryUseSkill(0));
    // Half a second lies between the damage at 0.4 and the exit at 0.9, so the state is cut off
    // with the exit still to come.
    run(f, 15);
    f.animator->Play("Idle");
    // 200 frames are 6.7 s, past the 5 s fallback; a fallback left running would show as a second
    // exit.
    run(f, 200);
    EXPECT_EQ(phases(), (std::vector<std::string>{"900 casting", "900 used", "900 begin",
                                                  "900 sound", "900 damage", "900 exit"}));
    EXPECT_FALSE(f.hero->isInSkill);

    Fight again = setUp(7);
    ASSERT_TRUE(again.hero->TryUseSkill(0));
    run(again, 45);
    // With the same seed, every phase and every health value has to come on the same frame as in
    // the first fight.
    EXPECT_EQ(trace, first);
}

}  // namespace Orvex::Data::Test
