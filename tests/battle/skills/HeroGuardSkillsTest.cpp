// Hero skills 504 (shield) and 505 (guard) with the runes 1022 and 1025-1027 and the shield
// variants 1020 and 1021: the shield status and its four values, the cast ending on the next frame
// while the hero runs, the guard's raised buffs and its capped reduction, reflection, the rune's
// look from each start to each end, and a guard ended by a reset, a destruction or a recast.
#include <gtest/gtest.h>

#include <string>

#include "HeroSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/team/AutoMoveHero.h"
#include "data/hero/StatusTable.h"

namespace Orvex::Data::Test {
namespace {

// The shield is judged by the status request it makes and the guard by the hero's buffs, the
// effects shown and the finish messages. Both end their cast on the next frame, while the guard's
// effect runs on for four seconds. With frames of 1/30 s that is 120 frames, and the step counts
// in the tests are chosen around this number.
class HeroGuardSkills : public HeroSkillFixture {
protected:
    void SetUp() override {
        HeroSkillFixture::SetUp();
        auto shield = HeroRow(504, 20, {3}, 60);
        shield.add_statusonself(400);
        auto variant = HeroRow(1020, 18, {3.5f}, 70);
        variant.add_statusonself(400);
        auto other = HeroRow(1021, 16, {4}, 90);
        other.add_statusonself(400);
        Rows({{504, shield},
              {505, HeroRow(505, 18, {0.5f})},
              {1020, variant},
              {1021, other},
              {1022, HeroRow(1022, 0, {0.15f})},
              {1025, HeroRow(1025, 0, {0.45f})},
              {1026, HeroRow(1026, 0, {0.2f})},
              {1027, HeroRow(1027, 0, {0.3f})},
              {1322, Container(504, {1022})},
              {1325, Container(505, {1025})},
              {1326, Container(505, {1026})},
              {1327, Container(505, {1027})}});
    }
    // A hero running with its attack on.
    Person* RunningHero(const std::vector<std::shared_ptr<PersonSkillData>>& entries,
                        const std::string& name = "Hero") {
        // The mover is enabled, the attack started and the moving state set before the cast, so a
        // skill that halted the hero would show up in any of the three.
        auto* hero = Hero(entries, name);
        auto* mover = hero->GetGameObject()->AddComponent<AutoMoveHero>();
        mover->canSearch = false;
        mover->ActiveMove(true);
        hero->personAtk()->StartAttack(1);
        hero->SetState(Person::PersonState::Moveing);
        return hero;
    }
    static float Buff(const Person& p, std::uint32_t id) { return p.PersonAttr()->BuffValue(id); }
    // Clears the cool-down alone. A guard still running goes on, which is what lets a test cast a
    // second one over it.
    static void Again(Person& hero) { hero.personSkill()->CurrentCd(0)->Reset(); }
    // The shield request's values: amount, seconds, restored share, look.
    struct Shield {
        float amount, seconds, restore;
        std::string look;
    };
    // any_cast wants the exact type and at() an existing entry. A missing value, a double or a
    // plain character pointer for the look therefore throws and fails the test.
    static Shield Values(const std::vector<std::any>& p) {
        return {std::any_cast<float>(p.at(0)), std::any_cast<float>(p.at(1)),
                std::any_cast<float>(p.at(2)), std::any_cast<std::string>(p.at(3))};
    }
};

TEST_F(HeroGuardSkills, ShieldPutsItsStatusWithFourValuesAndEndsTheCastNextFrame) {
    auto* hero = RunningHero({SkillEntry(504)});
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_EQ(hero->state(), Person::PersonState::Moveing);
    EXPECT_TRUE(hero->AutoMove()->MoveEnabled());
    EXPECT_TRUE(hero->personAtk()->IsStartAttack());
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].person, hero);
    EXPECT_EQ(statusRequests[0].id, 400u);
    // Worked out from the same numbers as row 504 (20, 3 and 60) and the hero's own attributes, so
    // the expected amount follows the fixture's hero and is not written down as a constant.
    SkillAttribute expected;
    expected.Init(20, 3, hero->PersonAttr(), 60);
    const Shield plain = Values(statusRequests[0].param);
    EXPECT_FLOAT_EQ(plain.amount, expected.SkillRestoreHp);
    EXPECT_GT(plain.amount, 0);
    EXPECT_FLOAT_EQ(plain.seconds, 10);
    EXPECT_FLOAT_EQ(plain.restore, 0);
    EXPECT_EQ(plain.look, "");
    // The cast is still open in the frame it was made and closes with the next Step; moving and
    // attacking go on through both.
    EXPECT_TRUE(hero->isInSkill);
    Step();
    EXPECT_FALSE(hero->isInSkill);
    EXPECT_TRUE(hero->AutoMove()->MoveEnabled());
    EXPECT_TRUE(hero->personAtk()->IsStartAttack());
    EXPECT_TRUE(shown.empty());

    statusRequests.clear();
    auto* runed = RunningHero({ContainerEntry(1322, {504, 1022})}, "Runed");
    // The look has to be preloaded by the set-up already, before the first cast hands its name to
    // the status.
    EXPECT_NE(std::find(preloads.begin(), preloads.end(), "Client/Characters/skilleffect_1022"),
              preloads.end());
    ASSERT_TRUE(runed->TryUseSkill(0));
    ASSERT_EQ(statusRequests.size(), 1u);
    const Shield rune = Values(statusRequests[0].param);
    EXPECT_FLOAT_EQ(rune.restore, 0.15f);
    EXPECT_EQ(rune.look, "Client/Characters/skilleffect_1022");
}

TEST_F(HeroGuardSkills, ShieldWithoutAStatusRowIsRefusedAndTheCastStillEnds) {
    tables.LoadSample<Config::StatusTable>();
    StatusAdmission::Install();
    auto orphan = HeroRow(504, 20, {3}, 60);
    // Same shield, but its status 999 has no row in the loaded table, so the request is refused
    // with an error naming the id. The refusal must not keep the hero stuck in the cast.
    orphan.add_statusonself(999);
    Rows({{504, orphan}});
    auto* hero = RunningHero({SkillEntry(504)});
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_EQ(hero->StatusCount(), 0u);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("999"), std::string::npos);
    Step();
    EXPECT_FALSE(hero->isInSkill);
}

TEST_F(HeroGuardSkills, ShieldVariantsStopListeningAfterTheirSetUp) {
    struct Case {
        std::uint32_t entry;
        float restore;
    };
    for (const Case c : {Case{504, 0.3f}, Case{1020, 0}, Case{1021, 0}}) {
        statusRequests.clear();
        auto* hero = Hero({SkillEntry(c.entry)}, "Hero" + std::to_string(c.entry));
        // Sends by hand what rune 1022 would send, but after the hero has been built. Skill 504
        // still listens and takes the 0.3; 1020 and 1021 have stopped by then and keep 0.
        platform::rx::MessageBroker::Default().Publish(
            MessageParamSkillInterface{hero, 1022, {0.3f}, {}});
        ASSERT_TRUE(hero->TryUseSkill(0));
        ASSERT_EQ(statusRequests.size(), 1u) << c.entry;
        EXPECT_FLOAT_EQ(Values(statusRequests[0].param).restore, c.restore) << c.entry;
    }
}

TEST_F(HeroGuardSkills, GuardRaisesItsBuffsForFourSecondsWithTheReductionCapped) {
    auto& finished = Record<MessageParamSkillEffectFinish>();
    auto* hero = RunningHero({SkillEntry(505)});
    // The hero starts with 0.7 of the reduction. The guard's 0.5 would make 1.2, so the cap lets
    // it add just 0.3. At the end exactly those 0.3 have to go: taking back the full 0.5 would
    // leave 0.5 instead of 0.7. The second use shows that nothing drifts.
    hero->PersonAttr()->AddBuffValue(120, 0.7f);
    for (int use = 0; use < 2; ++use) {
        Again(*hero);
        ASSERT_TRUE(hero->TryUseSkill(0));
        EXPECT_NEAR(Buff(*hero, 120), 1.0f, 1e-5) << use;
        EXPECT_FLOAT_EQ(Buff(*hero, 101), 0);
        EXPECT_FLOAT_EQ(Buff(*hero, 112), 0);
        EXPECT_EQ(Played(), std::vector<std::string>(use + 1, "Client/Characters/skilleffect_505"));
        Step();
        EXPECT_FALSE(hero->isInSkill);
        EXPECT_TRUE(hero->AutoMove()->MoveEnabled());
        // With the Step above this makes 116 frames, or 3.87 s, and the guard still holds. The
        // five after it reach 121 frames, just past four seconds.
        Steps(115);
        EXPECT_NEAR(Buff(*hero, 120), 1.0f, 1e-5);
        Steps(5);
        EXPECT_NEAR(Buff(*hero, 120), 0.7f, 1e-5) << use;
        EXPECT_TRUE(shown.back().ended);
    }
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0].skillId, 505u);

    // The runes' values: 1025 replaces the reduction, 1026 raises both attack ratios.
    struct Case {
        std::uint32_t container, rune;
        float reduce, attack;
    };
    // Rune 1025 puts 0.45 in place of the 0.5, while 1026 leaves the 0.5 alone and adds 0.2 to
    // buffs 101 and 112.
    for (const Case c : {Case{1325, 1025, 0.45f, 0}, Case{1326, 1026, 0.5f, 0.2f}}) {
        auto* runed =
            Hero({ContainerEntry(c.container, {505, c.rune})}, "R" + std::to_string(c.rune));
        ASSERT_TRUE(runed->TryUseSkill(0));
        EXPECT_FLOAT_EQ(Buff(*runed, 120), c.reduce) << c.rune;
        EXPECT_FLOAT_EQ(Buff(*runed, 101), c.attack) << c.rune;
        EXPECT_FLOAT_EQ(Buff(*runed, 112), c.attack) << c.rune;
        Steps(125);
        EXPECT_FLOAT_EQ(Buff(*runed, 120), 0) << c.rune;
        EXPECT_FLOAT_EQ(Buff(*runed, 101), 0) << c.rune;
    }
}

TEST_F(HeroGuardSkills, ReflectionDealsItsShareBackOnceAcrossTwoReflectingHeroes) {
    auto* hero = Hero({ContainerEntry(1327, {505, 1027})});
    auto* attacker = Monster({0, 0, 1});
    ASSERT_TRUE(hero->TryUseSkill(0));
    hero->TakeRealHurt(100, attacker);
    // The rune's 0.3 of 100 goes back to the attacker, while the hero still loses the whole 100.
    EXPECT_NEAR(Lost(*attacker), 30, 1e-3);
    EXPECT_NEAR(Lost(*hero, 1000), 100, 1e-3);

    auto* other = Hero({ContainerEntry(1327, {505, 1027})}, "Other");
    ASSERT_TRUE(other->TryUseSkill(0));
    // The hero has already lost HP to the monster, so the second exchange is measured from here.
    const float heroBefore = hero->HP();
    hero->TakeRealHurt(100, other);
    EXPECT_NEAR(Lost(*other, 1000), 30, 1e-3);
    // The other hero gets 30 back and returns 0.3 of that, which is 9. There the chain ends: with
    // another round the other would have lost 32.7 and not 30.
    EXPECT_NEAR(heroBefore - hero->HP(), 100 + 9, 1e-3);

    // After the guard no reflection.
    Steps(125);
    const float attackerBefore = attacker->HP();
    hero->TakeRealHurt(100, attacker);
    EXPECT_FLOAT_EQ(attacker->HP(), attackerBefore);
}

TEST_F(HeroGuardSkills, RunesLookShowsFromEachGuardsStartToItsEnd) {
    auto* hero = Hero({ContainerEntry(1327, {505, 1027})});
    // Cuts each effect's name down to what follows its last underscore, such as 505, and pairs it
    // with whether it has ended, in the order shown.
    const auto looks = [&] {
        std::vector<std::pair<std::string, bool>> out;
        for (const auto& s : shown)
            out.emplace_back(s.name.substr(s.name.rfind('_') + 1), s.ended);
        return out;
    };
    using Looks = std::vector<std::pair<std::string, bool>>;
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_EQ(looks(), (Looks{{"505", false}, {"1027", false}}));
    Steps(125);
    EXPECT_EQ(looks(), (Looks{{"505", true}, {"1027", true}}));
    Again(*hero);
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(30);
    // A recast during the guard ends the earlier look; each guard's amounts come back at its end.
    Again(*hero);
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_EQ(looks(), (Looks{{"505", true},
                              {"1027", true},
                              {"505", true},
                              {"1027", true},
                              {"505", false},
                              {"1027", false}}));
    // Two guards overlap here, the older one 30 frames in. The recast ended its looks but not its
    // buff, so 0.5 + 0.5 gives 1.0.
    EXPECT_NEAR(Buff(*hero, 120), 1.0f, 1e-5);
    // The first guard is now 125 frames old and has given its 0.5 back; the second is 95 frames
    // old and keeps its share and its look.
    Steps(95);
    EXPECT_NEAR(Buff(*hero, 120), 0.5f, 1e-5);
    EXPECT_FALSE(shown.back().ended);
    // The second guard reaches 125 frames, past its own 120, and the buff returns to 0.
    Steps(30);
    EXPECT_NEAR(Buff(*hero, 120), 0, 1e-5);
    EXPECT_TRUE(shown.back().ended);
}

TEST_F(HeroGuardSkills, ResetOrDestroyMidGuardTakesTheBuffsBackAtOnceAndOnce) {
    auto& finished = Record<MessageParamSkillEffectFinish>();
    for (const bool destroy : {false, true}) {
        // The record is shared by both passes, so it is emptied for the count of one below.
        finished.clear();
        auto* hero = Hero({ContainerEntry(1327, {505, 1027})}, destroy ? "Gone" : "Reset");
        auto* attacker = Monster({0, 0, 1});
        auto* guard = hero->personSkill()->SkillAt(0);
        ASSERT_TRUE(hero->TryUseSkill(0));
        Steps(30);
        ASSERT_NEAR(Buff(*hero, 120), 0.5f, 1e-5);
        if (destroy)
            guard->SkillDestroy();
        else
            guard->Reset();
        EXPECT_FLOAT_EQ(Buff(*hero, 120), 0) << destroy;
        EXPECT_EQ(finished.size(), 1u) << destroy;
        // The last two effects are the guard's own and the rune's, and both have to be ended by
        // the early stop.
        EXPECT_TRUE(shown[shown.size() - 2].ended && shown.back().ended) << destroy;
        hero->TakeRealHurt(100, attacker);
        EXPECT_FLOAT_EQ(Lost(*attacker), 0) << destroy;
        // Runs past frame 120, where the guard would have ended by itself. A timer left over would
        // take the 0.5 a second time, leaving -0.5, and send a second finish message.
        Steps(120);
        EXPECT_FLOAT_EQ(Buff(*hero, 120), 0) << destroy;
        EXPECT_EQ(finished.size(), 1u) << destroy;
        shown.clear();
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
