// Hero skills 508 and 509 (fan strikes) with the runes 1040-1042 and 1045-1047: interrupts and
// the critical hits after one, the hero's status and the cool-down cut; the few-targets increase,
// the heal per enemy, one kill message per strike and the pull that spares who resists control.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>

#include "HeroSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/common/Skill100000.h"
#include "battle/skills/hero/Skill509.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

constexpr std::uint32_t FAN_CASTER = 9001;  // the monsters' test skill

// Casts are driven by hand: Animate runs a whole strike, while Send delivers single animation
// messages where a test has to look between them. Skills are given either plain through SkillEntry
// or with a rune through ContainerEntry, and the effects on targets are read from HP, the status
// requests and the trace of the monsters' test skill.
class HeroFanSkills : public HeroSkillFixture {
protected:
    void SetUp() override {
        HeroSkillFixture::SetUp();
        // The last list of a fan row is its radius and its degrees, here 4 and 120; a rune row
        // such as 1045 can bring its own pair. Status 1900 goes to the enemies struck.
        auto strike = HeroRow(508, 10, {1.5f}, 0, 1, {4, 120});
        strike.add_statusonenemy(1900);
        auto buff = HeroRow(1041, 0, {0.2f, 5});
        buff.add_statusonself(1104);
        Rows({{508, strike},
              {509, HeroRow(509, 12, {1.8f}, 0, 1, {2, 360})},
              {1040, HeroRow(1040, 0, {1})},
              {1041, buff},
              {1042, HeroRow(1042, 0, {0.1f})},
              {1045, HeroRow(1045, 0, {1}, 0, 1, {5, 90})},
              {1046, HeroRow(1046, 0, {0.5f})},
              {1047, HeroRow(1047, 0, {0.1f})},
              {1340, Container(508, {1040})},
              {1341, Container(508, {1041})},
              {1342, Container(508, {1042})},
              {1345, Container(509, {1045})},
              {1346, Container(509, {1046})},
              {1347, Container(509, {1047})},
              {FAN_CASTER, SkillRow(FAN_CASTER)}});
    }
    // A monster of the roster in the middle of its test skill's cast, which `breakable` lets an
    // interrupt stop.
    Person* Caster(const Vector3& at, bool breakable) {
        // The name takes the roster's size before the push, so monsters of one roster are told
        // apart as C0, C1 and so on.
        auto* monster = Actor("C" + std::to_string(roster.CurrentMonsters.size()),
                              {SkillEntry(FAN_CASTER)}, {{105, 100000}, {101, 2}});
        monster->GetTransform()->SetPosition(at);
        roster.CurrentMonsters.push_back({monster, RosterMonster::MonsterType::normal});
        // Set before the cast starts, so the skill is already in its final state when a strike
        // tries to interrupt it.
        Slot(*monster, 0)->breakable = breakable;
        EXPECT_TRUE(monster->TryUseSkill(0));
        return monster;
    }
    static float Buff(const Person& p, std::uint32_t id) { return p.PersonAttr()->BuffValue(id); }
    int StatusesOn(const Person* p, std::uint32_t id) const {
        int n = 0;
        for (const auto& r : statusRequests)
            n += r.person == p && r.id == id ? 1 : 0;
        return n;
    }

    // Built with the fixture and so before SetUp, which means the test skill is known before the
    // first Caster asks for it.
    SkillRegistry::TestEntries caster = TestSkillFor({FAN_CASTER});
};

// Only the middle monster can be interrupted. The first is struck before that and gives the plain
// damage; the second, whose own interrupt comes ahead of its damage, and the third have to lose
// more than 1.2 times as much with the rune, and exactly the same without it.
TEST_F(HeroFanSkills, InterruptsMakeTheRestOfTheStrikeCriticalWithTheRune) {
    struct Case {
        std::shared_ptr<PersonSkillData> entry;
        bool criticalAfter;
    };
    for (const Case& c :
         {Case{SkillEntry(508), false}, Case{ContainerEntry(1340, {508, 1040}), true}}) {
        roster.CurrentMonsters.clear();
        statusRequests.clear();
        auto* hero = Hero({c.entry}, "H" + std::to_string(c.entry->ID));
        std::vector<Person*> targets{Caster({0, 0, 1}, false), Caster({0, 0, 2}, true),
                                     Caster({0, 0, 3}, false)};
        ASSERT_TRUE(hero->TryUseSkill(0));
        Animate(*hero);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "9001 break"), 1);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "9001 no break"), 2);
        // The trace is shared by both cases, and the counts above would add up over them.
        trace.clear();
        const float plain = Lost(*targets[0], 100000);
        EXPECT_GT(plain, 0);
        for (Person* later : {targets[1], targets[2]}) {
            if (c.criticalAfter)
                EXPECT_GT(Lost(*later, 100000), plain * 1.2f) << c.entry->ID;
            else
                EXPECT_FLOAT_EQ(Lost(*later, 100000), plain) << c.entry->ID;
        }
        // The forced critical belongs to the strike and must be off again after it, or later hits
        // of the hero would keep it.
        EXPECT_FALSE(hero->PersonAttr()->AllwaysCritcal);
        for (Person* t : targets) {
            ASSERT_EQ(StatusesOn(t, 1900), 1);
        }
        EXPECT_EQ(std::any_cast<float>(statusRequests.back().param.at(0)), 3);
    }
}

TEST_F(HeroFanSkills, CriticalRuneTellsOnlyItsId) {
    // Recording starts before the hero is built, because the rune sends its message during the
    // set-up and no cast follows.
    auto& said = Record<MessageParamSkillInterface>();
    auto* hero = Hero({ContainerEntry(1340, {508, 1040})});
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].owner, hero);
    EXPECT_EQ(said[0].Id, 1040u);
    EXPECT_TRUE(said[0].param.empty());
    EXPECT_FALSE(said[0].CallBack);
}

TEST_F(HeroFanSkills, CoolDownCutCountsEveryTargetWithSkills) {
    auto* hero = Hero({ContainerEntry(1342, {508, 1042})});
    // At most about 27 degrees off the axis and 2.3 units away, so the four stand inside the fan
    // of 4 and 120. None can be interrupted, which shows that the cut counts targets and not
    // successful interrupts.
    for (float x : {-1.0f, 0.0f, 1.0f, 0.5f})
        Caster({x, 0, 2}, false);
    ASSERT_TRUE(hero->TryUseSkill(0));
    auto cd = hero->personSkill()->CurrentCd(0);
    Send(*hero, "AnimMsgSkilingBegine");
    // Read after the begin and right before the damage message, with no frame between, so the
    // difference is the cut alone and holds no elapsed time.
    const float before = cd->CD.Value();
    Send(*hero, "AnimMsgEnableSkillDamage");
    // The rune's 0.1 for each of four targets makes 0.4 of MaxCD; a MaxCD of 10 would lose 4.
    EXPECT_NEAR(cd->CD.Value(), before - 0.4f * cd->MaxCD, 1e-4);
}

TEST_F(HeroFanSkills, SelfStatusOnlyAfterAnInterrupt) {
    for (const bool breakable : {false, true}) {
        roster.CurrentMonsters.clear();
        statusRequests.clear();
        auto* hero = Hero({ContainerEntry(1341, {508, 1041})}, breakable ? "Broke" : "Kept");
        Caster({0, 0, 1}, breakable);
        ASSERT_TRUE(hero->TryUseSkill(0));
        Animate(*hero);
        ASSERT_EQ(StatusesOn(hero, 1104), breakable ? 1 : 0);
        if (breakable) {
            // The enemy gets status 1900 in the same strike, so back() relies on the hero's
            // request being the last one made.
            const auto& p = statusRequests.back().param;
            EXPECT_FLOAT_EQ(std::any_cast<float>(p.at(0)), 0.2f);
            EXPECT_FLOAT_EQ(std::any_cast<float>(p.at(1)), 5);
        }
    }
}

// Three targets are still few and raise buff 126 by the rune's 0.5, four are not. The buff is gone
// after the strike, so it can only be seen from inside a hit.
TEST_F(HeroFanSkills, FewTargetsRaiseTheIncreaseForThatStrikeOnly) {
    for (const int count : {3, 4}) {
        roster.CurrentMonsters.clear();
        auto* hero = Hero({ContainerEntry(1346, {509, 1046})}, "H" + std::to_string(count));
        std::vector<float> seen;
        std::vector<Person*> targets;
        for (int i = 0; i < count; ++i) {
            auto* target = Monster({0.5f * static_cast<float>(i) - 0.5f, 0, 2.5f});
            // Reads the striker's buff at the moment of the hit and hands the damage back
            // unchanged. The callback refers to this pass's local list, so its targets must not be
            // struck in a later pass; clearing the roster at the top keeps them out.
            target->OnSkillHurt.Subscribe([&seen](float damage, Person* owner) {
                seen.push_back(owner->PersonAttr()->BuffValue(126));
                return damage;
            });
            targets.push_back(target);
        }
        ASSERT_TRUE(hero->TryUseSkill(0));
        Animate(*hero);
        // The comparison covers the length too, so each target has to be hit exactly once.
        EXPECT_EQ(seen, std::vector<float>(count, count <= 3 ? 0.5f : 0.0f)) << count;
        EXPECT_EQ(Buff(*hero, 126), 0);
    }
}

TEST_F(HeroFanSkills, HealPerEnemyStruckAndOneKillMessage) {
    auto& kills = Record<MessageParamKillCount>();
    auto* hero = Hero({ContainerEntry(1347, {509, 1047})});
    // Lowered first, so that the healing has room below the maximum and can be measured in full.
    hero->SetHP(100);
    for (int i = 0; i < 5; ++i)
        Monster({0.25f * static_cast<float>(i) - 0.5f, 0, 2.5f}, i < 2 ? 1 : 100000);
    // A tenth of the value for each of the five struck, the two that die included; a value of 100
    // would heal 50.
    const float share = hero->PersonAttr()->SkillAttackValuePartC.Value() * 0.1f * 5;
    ASSERT_GT(share, 0);
    ASSERT_TRUE(hero->TryUseSkill(0));
    Animate(*hero);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].count, 2);
    EXPECT_EQ(kills[0].Type, DamageType::Skill);
    Steps(20);
    EXPECT_NEAR(hero->HP() - 100, share, share * 1e-3f);

    // Nothing died: no message.
    hero->personSkill()->CurrentCd(0)->Reset();
    ASSERT_TRUE(hero->TryUseSkill(0));
    Animate(*hero);
    // The record is not cleared, so 1 is still the message of the first strike.
    EXPECT_EQ(kills.size(), 1u);
}

TEST_F(HeroFanSkills, PullsWhoCanBeControlledOntoTheCentreAndHoldsThemBriefly) {
    auto* hero = Hero({SkillEntry(509)});
    auto* skill = dynamic_cast<Skill509*>(hero->personSkill()->SkillAt(0));
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(skill->Center(), nullptr);
    EXPECT_EQ(skill->Center()->Name(), "skill509Center");
    auto* pulled = Monster({1, 0, 3});
    auto* resister = Monster({-1, 0, 3});
    // This level makes the monster resist control: it is damaged like the other but neither moved
    // nor held.
    resister->PersonAttr()->AntiControlLevel = 5;
    for (Person* m : {pulled, resister}) {
        m->GetGameObject()->AddComponent<PersonAttack>();
        // Attacks are switched on beforehand, or the hold, which shows as a stopped attack, could
        // not be told from a monster that was idle anyway.
        m->ActiveAttack(true);
    }
    // The centre moves and turns with the hero.
    hero->GetTransform()->SetPosition({0, 0, 0.5f});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Animate(*hero);
    // The centre lies 2.5 ahead of the hero, and the hero was moved to 0.5, which gives 3.
    const Vector3 centre{0, 0, 3};
    EXPECT_LT(Vector3::Distance(skill->Center()->GetTransform()->Position(), centre), 1e-4);
    EXPECT_LT(Vector3::Distance(pulled->GetTransform()->Position(), centre), 1e-4);
    EXPECT_EQ(pulled->state(), Person::PersonState::Idle);
    EXPECT_FALSE(pulled->personAtk()->IsStartAttack());
    EXPECT_GT(Lost(*resister), 0);
    EXPECT_LT(Vector3::Distance(resister->GetTransform()->Position(), {-1, 0, 3}), 1e-4);
    EXPECT_TRUE(resister->personAtk()->IsStartAttack());
    // Still held after four frames and free after eight, so the hold is bounded on both sides
    // without fixing its exact frame.
    Steps(4);
    EXPECT_FALSE(pulled->personAtk()->IsStartAttack());
    Steps(4);
    EXPECT_TRUE(pulled->personAtk()->IsStartAttack());

    // Taken before the skill is destroyed; the frame that follows lets the object's removal take
    // effect, after which the weak reference gives null.
    const platform::WeakRef<platform::GameObject> centreObject = skill->Center();
    skill->SkillDestroy();
    Step();
    EXPECT_EQ(centreObject.Get(), nullptr);
}

TEST_F(HeroFanSkills, FanRunePlaysTheOpeningAtTheCentreAndSizesTheFan) {
    auto* hero = Hero({ContainerEntry(1345, {509, 1045})});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Send(*hero, "AnimMsgSkilingBegine");
    const Shown* opening = Last("Client/Characters/skilleffect_509");
    ASSERT_NE(opening, nullptr);
    EXPECT_FLOAT_EQ(opening->duration, 3);
    EXPECT_LT(Vector3::Distance(opening->object->GetTransform()->Position(), {0, 0, 2.5f}), 1e-4);
    EXPECT_EQ(shown.size(), 1u);
    // With a rune container the slot holds the container's skill, and the fan skill is reached
    // through ActiveAt; a plain entry, as in the pull test, sits in the slot itself.
    auto* fan = dynamic_cast<Skill509*>(
                    dynamic_cast<Skill100000*>(hero->personSkill()->SkillAt(0))->ActiveAt(0))
                    ->Fan();
    // The rune's 5 and 90 replace the row's own 2 and 360.
    EXPECT_FLOAT_EQ(fan->Radius, 5);
    EXPECT_FLOAT_EQ(fan->Degree, 90);
}

}  // namespace
}  // namespace Orvex::Data::Test
