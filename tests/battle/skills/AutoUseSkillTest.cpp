// Automatic skill use and the skill slots it reads: which slot each of the three components casts,
// their gates (battle start, reach, animation state, the 2 s pause) and one loop per component.
#include <algorithm>

#include "SkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/AutoUseSkill.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

// Each test builds a monster-side caster whose skill slots get chosen cool-downs and charges, puts
// a hero in reach, adds one of the automatic-use components and steps frames. The test skill
// writes its events to the fixture's trace, from which Casts and CastTimes read back the slots
// tried and when. Caster clears that trace last, so it has to run before the component under test
// starts. The cast counts depend on the length of each run, as frames are 1/30 s and the loops
// wait between tries.
struct Cooling {
    float CD = 0;     // seconds left
    int charges = 1;  // saved charges
};
using CD = std::optional<Cooling>;

class AutoUseSkillTest : public SkillFixture {
protected:
    // Slot i holds entry 9901 + i of a test skill without cool-down.
    static constexpr std::uint32_t FirstEntry = 9901;

    // The four entries 9901 to 9904 share the row of skill 9900, the id testClass registers. A
    // caster can therefore have at most four filled slots; a fifth would ask for an entry without
    // a row.
    void SetUp() override {
        SkillFixture::SetUp();
        std::vector<std::pair<std::uint32_t, Config::OneSkill>> rows;
        for (std::uint32_t i = 0; i < 4; ++i)
            rows.emplace_back(FirstEntry + i, SkillRow(9900));
        Rows(rows);
    }

    // A monster-side actor whose slots hold `cds` (none: an empty slot) at the origin and a hero 1
    // unit away (in reach).
    Person* Caster(std::vector<CD> cds) {
        std::vector<std::shared_ptr<PersonSkillData>> entries;
        for (std::size_t i = 0; i < cds.size(); ++i)
            entries.push_back(cds[i] ? SkillEntry(FirstEntry + static_cast<std::uint32_t>(i))
                                     : nullptr);
        auto* person = Actor("Caster", entries);
        for (int i = 0; i < static_cast<int>(cds.size()); ++i) {
            // Cool-downs are written once the actor has built its slots. An empty slot has no
            // cool-down to set and is skipped.
            if (const auto& c = cds[static_cast<std::size_t>(i)]) {
                Slot(*person, i)->cd->CD.SetValue(c->CD);
                Slot(*person, i)->cd->CurrentSaveCount.SetValue(c->charges);
            }
        }
        auto* attack = person->GetGameObject()->AddComponent<PersonAttack>();
        attack->targetType = PersonAttack::TargetType::player;
        attack->Init();
        auto* hero = Fighter("Hero", {{105, 1000}, {100, 10}, {102, 1}, {103, 1}});
        hero->GetTransform()->SetPosition({1, 0, 0});
        // The roster keeps a pointer to this fixture member, so it stays valid after Caster
        // returns, and tests can move the hero through rosterHero.person.
        rosterHero.person = hero;
        roster.ControllPlayer = &rosterHero;
        // Both lists are emptied together because CastTimes pairs them by index.
        trace.clear();
        traceTimes.clear();
        return person;
    }
    // Frames over `seconds`, the actor leaving each cast at once.
    void Run(Person& person, float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 4.1 s gives 123 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 30 + 0.5f); ++frame) {
            Step();
            // Without this reset the actor would stay in its first skill, and the counts would
            // measure the skill's length instead of the loop's timing.
            person.isInSkill = false;
        }
    }
    // The slots whose skill was asked to start, in order, and when.
    std::vector<int> Casts() const {
        // A trace line is an entry id, a space and an event: "9903 use" gives slot 2. Refused
        // starts count too, since the tests ask what was attempted, and other events are passed
        // over.
        std::vector<int> slots;
        for (const auto& line : trace) {
            const auto space = line.find(' ');
            const auto event = line.substr(space + 1);
            if (event == "use" || event == "refused")
                slots.push_back(std::stoi(line.substr(0, space)) - static_cast<int>(FirstEntry));
        }
        return slots;
    }
    std::vector<float> CastTimes() const {
        std::vector<float> times;
        for (std::size_t i = 0; i < trace.size(); ++i) {
            if (trace[i].ends_with(" use") || trace[i].ends_with(" refused"))
                times.push_back(traceTimes[i]);
        }
        return times;
    }

    RosterPlayer rosterHero;
    SkillRegistry::TestEntries testClass = TestSkillFor({9900});
};

TEST_F(AutoUseSkillTest, TheHighestReadySlotIsCastAndASavedChargeCountsAsReady) {
    struct Case {
        std::vector<CD> cds;
        std::vector<int> casts;
    };
    // The 5 s cool-down outlasts the 4.1 s run, so a cooling slot can't become ready halfway
    // through a case.
    const Cooling ready{0, 1}, cooling{5, 0}, charged{5, 1};
    for (const Case& c :
         {Case{{ready, ready, charged, std::nullopt}, {2}},
          Case{{ready, cooling, std::nullopt}, {0}}, Case{{cooling, cooling}, {}}}) {
        auto* person = Caster(c.cds);
        // Init(4) holds back the first try for 4 s, so the 4.1 s run has room for just one cast.
        // In the first case slot 3 is empty and slot 2 is cooling but holds a charge, so 2 wins
        // over the ready slots 0 and 1.
        person->GetGameObject()->AddComponent<AutoUseSkill>()->Init(4);
        Run(*person, 4.1f);
        EXPECT_EQ(Casts(), c.casts);
        // The old caster goes before the next case, or its loop could keep writing to the shared
        // trace.
        platform::GameObject::Destroy(person->GetGameObject());
        Step();
    }
}

TEST_F(AutoUseSkillTest, NothingIsCastBeforeTheBattleStartsOrWithoutAnEnemyInReach) {
    flow.started = false;
    auto* person = Caster({Cooling{}});
    person->GetGameObject()->AddComponent<AutoUseSkill>()->Init(0);
    Run(*person, 2);
    EXPECT_TRUE(Casts().empty());
    flow.started = true;
    rosterHero.person->GetTransform()->SetPosition({20, 0, 0});
    Run(*person, 2);
    EXPECT_TRUE(Casts().empty());
    rosterHero.person->GetTransform()->SetPosition({1, 0, 0});
    // Slightly longer than the 1.5 s between casts, so a try falls inside the window, yet short
    // enough for a single cast.
    Run(*person, 1.6f);
    EXPECT_EQ(Casts(), std::vector<int>{0});
}

TEST_F(AutoUseSkillTest, InitAgainRestartsTheOneLoop) {
    auto* person = Caster({Cooling{}});
    auto* autoUse = person->GetGameObject()->AddComponent<AutoUseSkill>();
    autoUse->Init(0);
    autoUse->Init(0);
    Run(*person, 3.2f);  // casts at 0, 1.5 and 3 s
    EXPECT_EQ(Casts().size(), 3u);
}

// Both slots are ready, so casts of slot 1 alone show that the list given to Init decides, not
// readiness.
TEST_F(AutoUseSkillTest, WithIndexCastsOnlyAllowedSlotsOutOfARunOrAnAttackTwoSecondsApart) {
    auto* person = Caster({Cooling{}, Cooling{}});
    // The two states have no transitions, so the animator stays in Idle until the test plays Run.
    auto* animator = person->GetGameObject()->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("States", R"({"clips": [{"name": "c", "length": 1,
            "loop": true}], "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "c"}, {"name": "Run", "clip": "c"}]}]})"));
    person->PlayerAnim = animator;
    person->GetGameObject()->AddComponent<AutoUseSkillWithIndex>()->Init({1});
    Run(*person, 3);
    EXPECT_TRUE(Casts().empty());  // idle
    animator->Play("Run");
    Run(*person, 4.1f);  // tries every second; a cast pauses two seconds
    ASSERT_EQ(Casts(), (std::vector<int>{1, 1}));
    // The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(CastTimes()[1] - CastTimes()[0], 2.0f - 1e-4f);
}

// Of the four messages only the last may lead to a cast. The first names the ghost itself, the
// second a slot that is cooling (its 3 charges don't help here, unlike in AutoUseSkill), the third
// a slot the ghost doesn't have. Following the ghost's own message as well would give {0, 0}.
TEST_F(AutoUseSkillTest, AMirrorCastsItsParentsSlotWhenReadyAndNothingElse) {
    auto* parent = Fighter("Parent", {{105, 1000}});
    auto* ghost = Caster({Cooling{}, Cooling{5, 3}});
    ghost->GetGameObject()->AddComponent<AutoUseSkillSynWithOther>()->Init(parent);
    auto& broker = platform::rx::MessageBroker::Default();
    for (const MessageParamUseSkillSuccess& m :
         {MessageParamUseSkillSuccess{ghost, 0}, MessageParamUseSkillSuccess{parent, 1},
          MessageParamUseSkillSuccess{parent, 7}, MessageParamUseSkillSuccess{parent, 0}}) {
        // No frame is stepped in this test, so the cast has to happen inside Publish.
        broker.Publish(m);
        ghost->isInSkill = false;
    }
    EXPECT_EQ(Casts(), std::vector<int>{0});
}

TEST_F(AutoUseSkillTest, AutomaticUseNeedsTheActorsFlagAndCanBePaused) {
    auto* monster = Caster({Cooling{}});  // the monster form uses skills automatically
    monster->personSkill()->AutoUseSkills();
    auto* autoUse = monster->GetComponent<AutoUseSkill>();
    ASSERT_NE(autoUse, nullptr);
    // Pausing is tested on an existing component, so the empty trace comes from the flag and not
    // from a missing loop.
    monster->personSkill()->EnableAutoUse(false);
    Run(*monster, 4.1f);
    EXPECT_TRUE(Casts().empty());
    monster->personSkill()->EnableAutoUse(true);
    Run(*monster, 1.6f);
    EXPECT_EQ(Casts(), std::vector<int>{0});

    // An actor set up without automatic use gets no component.
    auto* attr = Attr({{105, 1000}});
    // Built by hand because Caster makes the monster form, which has automatic use on.
    auto* manual = attr->GetGameObject()->AddComponent<Person>();
    manual->Init(attr, nullptr, false, false, false, 1, Config::ElementType::None);
    manual->personSkill()->AutoUseSkills();
    EXPECT_EQ(manual->GetComponent<AutoUseSkill>(), nullptr);
}

}  // namespace
}  // namespace Orvex::Data::Test
