// The burst around the owner, the three-strike combo and the two fan strikes, with their passives.
#include <gtest/gtest.h>

#include "ArtifactSkillFixture.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/common/Skill100000.h"
#include "battle/statuses/Status2404.h"

namespace Orvex::Data::Test {

// --- burst 4000 ---------------------------------------------------------------------------------

class ArtifactBurstSkills : public ArtifactSkillFixture {
protected:
    // The status 4000 puts on the hero. Its admission is what sets off 4001 and 4002, so refusing
    // this one id silences both.
    static constexpr std::uint32_t BURST_STATUS = 150;

    void SetUp() override {
        ArtifactSkillFixture::SetUp();
        // The status gets these properties in another order: the third (0.3) as parameter 0 and
        // the second (6) as parameter 1.
        auto burst = HeroRow(4000, 10, {2, 6, 0.3f}, 20, 2, {3});
        burst.add_statusonself(BURST_STATUS);
        auto speed = HeroRow(4001, 0, {0.25f});
        speed.add_statusonself(101);
        auto critical = HeroRow(4002, 0, {0.1f, 0.5f});
        critical.add_statusonself(102);
        auto use = HeroRow(4004, 0, {0.15f, 3});
        use.add_statusonself(103);
        Group({{4000, burst},
               {4001, speed},
               {4002, critical},
               {4003, HeroRow(4003, 0, {2})},
               {4004, use}},
              4000, {4001, 4002, 4003, 4004});
    }
    // Publishes a critical hit of `hero`. The tests read the cool-down right after it, without a
    // step, as the message is handled within the publish.
    static void Critical(Person& hero) {
        platform::rx::MessageBroker::Default().Publish(MessageParamSkillCritical{&hero});
    }
};

TEST_F(ArtifactBurstSkills, TheBurstHitsTheCircleAndItsStatusWakesThePassives) {
    auto* hero = Carrier({4000, 4001, 4002, 4003, 4004});
    // The circle reaches 3 units, so 2.5 is hit and 4 is not.
    auto* inside = Monster({0, 0, 2.5f});
    auto* outside = Monster({0, 0, 4});
    auto& durations = Record<MessageParamSkillDuration>();
    ASSERT_TRUE(hero->TryUseSkill(3));
    // The burst does its damage within TryUseSkill itself; no animation event or step is needed
    // before this.
    EXPECT_GT(Lost(*inside), 0);
    EXPECT_FLOAT_EQ(Lost(*outside), 0);
    EXPECT_EQ(Count("Client/Characters/skilleffect_4000_explode"), 1u);
    ASSERT_EQ(durations.size(), 1u);
    EXPECT_TRUE(durations[0].isBegin);
    ASSERT_EQ(Requests(BURST_STATUS).size(), 1u);
    EXPECT_FLOAT_EQ(At<float>(*Requests(BURST_STATUS)[0], 0), 0.3f);
    EXPECT_FLOAT_EQ(At<float>(*Requests(BURST_STATUS)[0], 1), 6);
    ASSERT_EQ(Requests(101).size(), 1u);
    EXPECT_FLOAT_EQ(At<float>(*Requests(101)[0], 1), 10);
    ASSERT_EQ(Requests(102).size(), 1u);
    ASSERT_EQ(Requests(103).size(), 1u);
    EXPECT_TRUE(Cd(*hero).isRunningCount());
    // The skill leaves its in-use state on the next step, although damage, statuses and cool-down
    // are already done.
    Step();
    EXPECT_FALSE(hero->isInSkill);

    // A refused use gives 4004 nothing.
    EXPECT_FALSE(hero->TryUseSkill(3));
    EXPECT_EQ(Requests(103).size(), 1u);
}

TEST_F(ArtifactBurstSkills, NobodyInTheCircleStillPlaysAndCoolsDownAndARefusedStatusWakesNobody) {
    // Has to be set before the use, because the status is requested during it.
    refused.insert(BURST_STATUS);
    auto* hero = Carrier({4000, 4001, 4002});
    auto* far = Monster({0, 0, 9});
    auto& durations = Record<MessageParamSkillDuration>();
    ASSERT_TRUE(hero->TryUseSkill(3));
    EXPECT_FLOAT_EQ(Lost(*far), 0);
    EXPECT_EQ(Count("Client/Characters/skilleffect_4000_explode"), 1u);
    EXPECT_TRUE(Cd(*hero).isRunningCount());
    // The duration message follows the admitted status, not the use: the effect and the cool-down
    // above come without it.
    EXPECT_TRUE(durations.empty());
    EXPECT_TRUE(Requests(101).empty());
    EXPECT_TRUE(Requests(102).empty());
}

TEST_F(ArtifactBurstSkills, OneCriticalPerCastShortensTheCoolDownWithoutAFloor) {
    auto* hero = Carrier({4000, 4003});
    Critical(*hero);  // before the first use: counts, on a ready skill
    // 0 - 2 = -2: the 2 s of 4003 are taken off even when nothing is left to shorten.
    EXPECT_FLOAT_EQ(Cd(*hero).CD.Value(), -2);
    ASSERT_TRUE(hero->TryUseSkill(3));
    const float full = Cd(*hero).CD.Value();
    EXPECT_GT(full, 2);
    // The critical before the use has already raised the flag, so neither of these two shortens
    // anything.
    Critical(*hero);
    Critical(*hero);
    EXPECT_FLOAT_EQ(Cd(*hero).CD.Value(), full);  // the flag stays up until the exit
    // The exit from the skill lowers the flag, which lets one more critical count.
    Step();
    ASSERT_FALSE(hero->isInSkill);
    const float before = Cd(*hero).CD.Value();
    Critical(*hero);
    Critical(*hero);
    // Two criticals but one reduction of 2 s: the first raises the flag again and the second finds
    // it up.
    EXPECT_FLOAT_EQ(Cd(*hero).CD.Value(), before - 2);
    // The message names another person, so the hero's cool-down stays as it was.
    platform::rx::MessageBroker::Default().Publish(MessageParamSkillCritical{Monster({0, 0, 9})});
    EXPECT_FLOAT_EQ(Cd(*hero).CD.Value(), before - 2);
}

TEST_F(ArtifactBurstSkills, ACriticalWithNothingInSlot3OnlyRaisesTheFlag) {
    // 4003 sits in slot 0 without a container, so there is no cool-down in slot 3 for it to
    // shorten.
    auto* hero = Hero({SkillEntry(4003)});
    Critical(*hero);
    EXPECT_EQ(hero->personSkill()->CurrentCd(3), nullptr);
    EXPECT_TRUE(errors.empty());
}

// --- combo 4050 ---------------------------------------------------------------------------------

class ArtifactComboSkills : public ArtifactSkillFixture {
protected:
    // The status ids of the combo: one for the struck enemy, then the hero's from the second
    // strike, the third strike and 4054.
    static constexpr std::uint32_t ENEMY_STATUS = 2100, SECOND = 110, THIRD = 111, EACH = 112;

    void SetUp() override {
        ArtifactSkillFixture::SetUp();
        // The first strike alone has a cool-down (9 s); the later two have 0, as the whole combo
        // ends on the first one's.
        auto first = HeroRow(4050, 9, {1.5f, 4, 0.2f}, 10, 1, {4, 120});
        first.add_statusonenemy(ENEMY_STATUS);
        auto second = HeroRow(4051, 0, {1.6f, 5, 0.25f}, 10, 1, {4, 120});
        second.add_statusonself(SECOND);
        auto third = HeroRow(4053, 0, {1.7f, 6, 0.1f, 0.4f}, 10, 1, {4, 120});
        third.add_statusonself(THIRD);
        auto each = HeroRow(4054, 0, {3, 0.05f, 0.2f});
        each.add_statusonself(EACH);
        // The helper makes the first stage and holds the passives; the two entries added below are
        // stages two and three, in that order. The ids do not follow the stages: 4052 is a passive
        // and 4053 the third strike.
        auto container = Container(4050, {4052, 4054});
        container.add_skillcontainer()->set_activeskill(4051);
        container.add_skillcontainer()->set_activeskill(4053);
        Rows({{4050, first},
              {4051, second},
              {4052, HeroRow(4052, 0, {2, 0.5f})},
              {4053, third},
              {4054, each},
              {CONTAINER, container}});
    }
    Person* ComboHero() { return Carrier({4050, 4051, 4052, 4053, 4054}); }
    // Slot 3 must hold the container skill, as ComboHero() builds it; for another skill the cast
    // gives null, which is dereferenced here.
    static Skill100000& Chain(Person& hero) {
        return *dynamic_cast<Skill100000*>(hero.personSkill()->SkillAt(3));
    }
    // Sends a normal hit of 100 damage through the hero's damage hook and returns the result, or
    // -1 if no handler gives one. Each call uses up one of the stronger hits, so the number of
    // calls in a test matters.
    static float Boosted(Person& hero) {
        return hero.OnChangeNormalDamage.Invoke(100, nullptr).value_or(-1);
    }
};

TEST_F(ArtifactComboSkills, TheComboWalksItsThreeStrikesAndEndsOnTheFirstStrikesCoolDown) {
    auto* hero = ComboHero();
    auto* enemy = Monster({0, 0, 2});
    ASSERT_TRUE(hero->TryUseSkill(3));
    Animate(*hero);
    EXPECT_GT(Lost(*enemy), 0);
    ASSERT_EQ(Requests(ENEMY_STATUS).size(), 1u);
    // The enemy's status gets the hero first, then the third property (0.2) and the second (4).
    EXPECT_EQ(At<Person*>(*Requests(ENEMY_STATUS)[0], 0), hero);
    EXPECT_FLOAT_EQ(At<float>(*Requests(ENEMY_STATUS)[0], 1), 0.2f);
    EXPECT_FLOAT_EQ(At<float>(*Requests(ENEMY_STATUS)[0], 2), 4);
    EXPECT_EQ(Chain(*hero).ActiveIndex(), 1);
    // Between strikes the skill must stay usable, so no cool-down is set while the chain stands at
    // a later stage.
    EXPECT_FLOAT_EQ(Cd(*hero).CD.Value(), 0);

    // One second is within the time allowed for the next strike; a wait of 3.2 s in the test below
    // is not.
    StepFor(1);
    ASSERT_TRUE(hero->TryUseSkill(3));
    Animate(*hero);
    ASSERT_EQ(Requests(SECOND).size(), 1u);
    EXPECT_FLOAT_EQ(At<float>(*Requests(SECOND)[0], 0), 0.25f);
    EXPECT_EQ(Chain(*hero).ActiveIndex(), 2);

    ASSERT_TRUE(hero->TryUseSkill(3));
    Animate(*hero);
    ASSERT_EQ(Requests(THIRD).size(), 1u);
    EXPECT_FLOAT_EQ(At<float>(*Requests(THIRD)[0], 1), 0.4f);
    EXPECT_EQ(At<std::int32_t>(*Requests(THIRD)[0], 3), 1);
    // After the third strike the chain is back at the first, now with its cool-down, so a fourth
    // use is refused.
    EXPECT_EQ(Chain(*hero).ActiveIndex(), 0);
    EXPECT_GT(Cd(*hero).CD.Value(), 0);
    EXPECT_FALSE(hero->TryUseSkill(3));
    // 4054 at each strike.
    EXPECT_EQ(Requests(EACH).size(), 3u);
    EXPECT_EQ(At<std::int32_t>(*Requests(EACH)[0], 2), 3);
}

TEST_F(ArtifactComboSkills, AWindowThatRunsOutReturnsToTheFirstStrikeOnItsCoolDown) {
    auto* hero = ComboHero();
    ASSERT_TRUE(hero->TryUseSkill(3));
    Animate(*hero);
    ASSERT_EQ(Chain(*hero).ActiveIndex(), 1);
    // The wait starts after the first strike is over. Once the window has passed, the unused
    // stages are dropped and the cool-down starts as if the combo had been finished.
    StepFor(3.2f);
    EXPECT_EQ(Chain(*hero).ActiveIndex(), 0);
    EXPECT_TRUE(Cd(*hero).isRunningCount());
}

TEST_F(ArtifactComboSkills, StrikesThatHitNobodyStillRefillTheStrongerNormalHits) {
    auto* hero = ComboHero();
    EXPECT_FLOAT_EQ(Boosted(*hero), 100);
    ASSERT_TRUE(hero->TryUseSkill(3));
    Animate(*hero);
    EXPECT_TRUE(Requests(ENEMY_STATUS).empty());
    // 4052 has {2, 0.5}: two hits, each raised by half, so 100 becomes 150. This call uses the
    // first and leaves one.
    EXPECT_FLOAT_EQ(Boosted(*hero), 150);
    // The second strike refills to two, it does not add.
    ASSERT_TRUE(hero->TryUseSkill(3));
    Animate(*hero);
    EXPECT_TRUE(Requests(SECOND).empty());
    // One hit was left over. Refilling gives two hits of 150 and then a plain 100; adding would
    // have made three, and the last check would see 150.
    EXPECT_FLOAT_EQ(Boosted(*hero), 150);
    EXPECT_FLOAT_EQ(Boosted(*hero), 150);
    EXPECT_FLOAT_EQ(Boosted(*hero), 100);
}

TEST_F(ArtifactComboSkills, WithoutAnimationEventsTheStrikesEndByThemselves) {
    auto* hero = ComboHero();
    ASSERT_TRUE(hero->TryUseSkill(3));
    // No Animate here, so the strike runs until its own time limit: still active after 14.8 s,
    // over by 15.2 s.
    StepFor(14.8f);
    EXPECT_TRUE(hero->isInSkill);
    StepFor(0.4f);
    EXPECT_FALSE(hero->isInSkill);
    // A strike ended by its time limit still moves the chain on to the next stage.
    ASSERT_EQ(Chain(*hero).ActiveIndex(), 1);
    ASSERT_TRUE(hero->TryUseSkill(3));
    // The second strike has a shorter limit of its own, between 4.8 and 5.2 s.
    StepFor(4.8f);
    EXPECT_TRUE(hero->isInSkill);
    StepFor(0.4f);
    EXPECT_FALSE(hero->isInSkill);
}

// --- fan strikes 4100 and 4200 ---------------------------------------------------------------------

class ArtifactFanSkills : public ArtifactSkillFixture {
protected:
    // The statuses put on enemies: the first three by 4100, 4102 and 4103, the last by 4202, whose
    // stacks 4204 reads.
    static constexpr std::uint32_t SLOW = 2101, WEAK = 2102, CRIT_MARK = 2103, STACKS = 2404;

    void SetUp() override {
        ArtifactSkillFixture::SetUp();
        auto strike = HeroRow(4100, 7, {1.4f, 0.3f, 5}, 10, 1, {4, 120});
        strike.add_statusonenemy(SLOW);
        auto weak = HeroRow(4102, 0, {0.2f, 3});
        weak.add_statusonenemy(WEAK);
        auto mark = HeroRow(4103, 0, {0.1f, 2});
        mark.add_statusonenemy(CRIT_MARK);
        auto drain = HeroRow(4200, 7, {1.4f, 0.5f, 4}, 10, 1, {4, 120});
        auto stacking = HeroRow(4202, 0, {0.6f, 5, 4}, 12);
        stacking.add_statusonenemy(STACKS);
        Rows({{4100, strike},
              {4101, HeroRow(4101, 0, {0.9f}, 8)},
              {4102, weak},
              {4103, mark},
              {4104, HeroRow(4104, 0, {0.5f}, 30)},
              {4200, drain},
              {4201, HeroRow(4201, 0, {0.01f})},
              {4202, stacking},
              {4203, HeroRow(4203, 0, {0.3f}, 6)},
              {4204, HeroRow(4204, 0, {0.02f, 0.05f})},
              {CONTAINER, Container(4100, {4101, 4102, 4103, 4104})},
              {CONTAINER + 1, Container(4200, {4201, 4202, 4203, 4204})}});
    }
    Person* Group4100() { return Carrier({4100, 4101, 4102, 4103, 4104}); }
    // This group has its own container, so the key must go along with its children; the default
    // key names the group of 4100.
    Person* Group4200() { return Carrier({4200, 4201, 4202, 4203, 4204}, CONTAINER + 1); }
    // Raises the normal-hit event without an attack. The damage is just reported and takes no HP,
    // so any HP the target loses comes from a passive.
    static void NormalHits(Person& hero, Person* target, int count, float damage = 10) {
        for (int i = 0; i < count; ++i)
            hero.personAtk()->OnHitEnemyNormal.Invoke(target, damage);
    }
};

TEST_F(ArtifactFanSkills, TheFirstStrikeMarksTheStruckAndHandsThemTo4102) {
    auto* hero = Group4100();
    auto* inside = Monster({0, 0, 2});
    ASSERT_TRUE(hero->TryUseSkill(3));
    Animate(*hero);
    EXPECT_GT(Lost(*inside), 0);
    ASSERT_EQ(Requests(SLOW).size(), 1u);
    EXPECT_FLOAT_EQ(At<float>(*Requests(SLOW)[0], 0), 0.3f);
    ASSERT_EQ(Requests(WEAK).size(), 1u);
    EXPECT_EQ(Requests(WEAK)[0]->person, inside);
}

TEST_F(ArtifactFanSkills, EveryFifthDamagingNormalHitStrikesTheTargetAgainAndHeals) {
    auto* hero = Group4100();
    // At 9 units the fan of 4100 does not reach it, so even in the skill use below the loss is the
    // extra strike's.
    auto* target = Monster({0, 0, 9});
    // The extra strike goes to the chosen target, not to the one named in the hit event.
    hero->personAtk()->SetTargetPerson(target);
    // Lowered so that a heal can show.
    hero->SetHP(500);
    NormalHits(*hero, target, 4);
    NormalHits(*hero, target, 1, 0);  // a miss as the fifth
    EXPECT_FLOAT_EQ(Lost(*target), 0);
    // The miss took the fifth place without a strike and a new round of five began: these four
    // stay silent and the tenth call strikes. Had the miss been left out of the count, the first
    // of these would have struck.
    NormalHits(*hero, target, 4);
    EXPECT_FLOAT_EQ(Lost(*target), 0);
    NormalHits(*hero, target, 1);  // the tenth
    const float once = Lost(*target);
    EXPECT_GT(once, 0);
    StepFor(1.1f);
    EXPECT_GT(hero->HP(), 500);
    // The artifact skill's damage moment strikes too and starts the count afresh.
    NormalHits(*hero, target, 3);
    ASSERT_TRUE(hero->TryUseSkill(3));
    Animate(*hero);
    const float twice = Lost(*target);
    EXPECT_GT(twice, once);
    // With the three hits before the skill these two would make five; as the skill restarted the
    // count, the strike comes with the fifth hit after it, in the next call but one.
    NormalHits(*hero, target, 2);
    EXPECT_FLOAT_EQ(Lost(*target), twice);
    NormalHits(*hero, target, 3);
    EXPECT_GT(Lost(*target), twice);
}

TEST_F(ArtifactFanSkills, AnExtraStrikeWithoutATargetResetsTheCountAndNeitherHitsNorHeals) {
    auto* hero = Group4100();
    auto* target = Monster({0, 0, 9});
    hero->SetHP(500);
    // Five hits reach the extra strike, but no target was chosen with SetTargetPerson, so nobody
    // is struck and the heal is left out too.
    NormalHits(*hero, target, 5);
    StepFor(1.1f);
    EXPECT_FLOAT_EQ(hero->HP(), 500);
    EXPECT_FLOAT_EQ(Lost(*target), 0);
}

TEST_F(ArtifactFanSkills, CriticalsMarkTheTargetExceptForSupporterSkillsAndStayAsDecided) {
    auto* hero = Group4100();
    auto* target = Monster({0, 0, 9});
    auto& skills = hero->personSkill()->OnCalcCritcal;
    // Called with the target, the decision so far and the skill id. 6001 counts as a supporter
    // skill: the decision comes back unchanged and no mark is requested.
    EXPECT_EQ(skills.Invoke(target, true, 6001), std::optional<bool>(true));
    EXPECT_TRUE(Requests(CRIT_MARK).empty());
    EXPECT_EQ(skills.Invoke(target, false, 500), std::optional<bool>(false));
    EXPECT_TRUE(Requests(CRIT_MARK).empty());
    EXPECT_EQ(skills.Invoke(target, true, 500), std::optional<bool>(true));
    EXPECT_EQ(hero->personAtk()->OnCalcCritcal.Invoke(target, true), std::optional<bool>(true));
    // One mark from skill 500 and one from the normal attack, which goes through a hook of its own
    // without a skill id.
    ASSERT_EQ(Requests(CRIT_MARK).size(), 2u);
    EXPECT_EQ(Requests(CRIT_MARK)[0]->person, target);
    EXPECT_FLOAT_EQ(At<float>(*Requests(CRIT_MARK)[0], 1), 2);
}

TEST_F(ArtifactFanSkills, CallbacksGivenAnythingButStruckActorsAreIgnored) {
    // Recording has to begin before the heroes are built, because the passives announce their
    // callbacks while they are set up.
    auto& announced = Record<MessageParamSkillInterface>();
    auto* hero = Group4100();
    Group4200();
    ASSERT_NE(hero, nullptr);
    for (const auto& m : announced) {
        if (m.Id != 4102 && m.Id != 4202)
            continue;
        ASSERT_TRUE(m.CallBack) << m.Id;
        // A value of the wrong type, a list with nobody in it and an empty value: each must be
        // ignored and not lead to a status request.
        m.CallBack(std::any(42));
        m.CallBack(std::any(std::vector<Person*>{}));
        m.CallBack({});
    }
    EXPECT_TRUE(Requests(WEAK).empty());
    EXPECT_TRUE(Requests(STACKS).empty());
}

TEST_F(ArtifactFanSkills, TheSecondStrikeHealsByRecentHurtsAndStacksWith4203sExtra) {
    auto* hero = Group4200();
    auto* inside = Monster({0, 0, 2});
    SkillAttribute extra;  // 4203's value at the set-up
    // Ratio 0.3 and value 6 are those of the 4203 row. It is worked out before the HP drops,
    // because 4201 raises the attack as HP is lost.
    extra.Init(1, 0.3f, hero->PersonAttr(), 6);
    const float handed = extra.SkillAttack;
    hero->SetHP(500);
    hero->OnSkillHurtResult.Invoke(false, 100, inside);  // leaves the window
    // The hurts count for 4 s, the third property of 4200, so after 4.5 s the 100 above no longer
    // does.
    StepFor(4.5f);
    hero->OnNormalHurtResult.Invoke(true, 40, inside);  // lethal ones count
    hero->OnSkillHurtResult.Invoke(false, 20, inside);
    ASSERT_TRUE(hero->TryUseSkill(3));
    Animate(*hero);
    EXPECT_GT(Lost(*inside), 0);
    StepFor(1.1f);
    // The remaining hurts are 40 + 20 = 60, and half of that (the 0.5 of 4200) heals 30, up to
    // 530.
    EXPECT_NEAR(hero->HP(), 500 + 60 * 0.5f, 0.01f);
    const auto stacks = Requests(STACKS);
    ASSERT_EQ(stacks.size(), 1u);
    EXPECT_EQ(stacks[0]->person, inside);
    // Parameters 1 and 3 are the second and third properties of 4202; the last one is the value
    // 4203 hands over.
    EXPECT_FLOAT_EQ(At<float>(*stacks[0], 1), 5);
    EXPECT_EQ(At<Person*>(*stacks[0], 2), hero);
    EXPECT_EQ(At<std::int32_t>(*stacks[0], 3), 4);
    EXPECT_FLOAT_EQ(At<float>(*stacks[0], 4), handed);
}

TEST_F(ArtifactFanSkills, TheSecondStrikeOnNobodyNeitherHealsNorStacks) {
    auto* hero = Group4200();
    hero->SetHP(500);
    // This hurt lies within the window and would heal 50 if somebody were struck, so the missing
    // target is what prevents the heal.
    hero->OnSkillHurtResult.Invoke(false, 100, nullptr);
    ASSERT_TRUE(hero->TryUseSkill(3));
    Animate(*hero);
    StepFor(1.1f);
    EXPECT_FLOAT_EQ(hero->HP(), 500);
    EXPECT_TRUE(Requests(STACKS).empty());
}

TEST_F(ArtifactFanSkills, AttackGrowsPerWholeFivePercentOfHpLost) {
    auto* hero = Group4200();
    auto* attr = hero->PersonAttr();
    const float full = attr->AttackValuePartC.Value();
    // 48 % left means 52 % lost, which holds ten whole steps of 5 %. Each adds the 0.01 of 4201,
    // so the attack becomes 1.1 times the full value; the odd 2 % give nothing.
    hero->SetHP(attr->MaxHp * 0.48f);
    EXPECT_NEAR(attr->AttackValuePartC.Value(), full * 1.1f, full * 1e-4f);
    hero->SetHP(attr->MaxHp);
    EXPECT_NEAR(attr->AttackValuePartC.Value(), full, full * 1e-4f);
}

TEST_F(ArtifactFanSkills, TheChosenTargetsStacksSetTheCriticalAndSpeedRaise) {
    RealStatuses();
    auto* hero = Group4200();
    auto* one = Monster({0, 0, 5});
    auto* three = Monster({1, 0, 5});
    auto* none = Monster({2, 0, 5});
    // Adds the real status and then sets its stack count directly. It needs RealStatuses(), or
    // there would be no status to take the count from.
    const auto give = [&](Person* p, std::int32_t stacks) {
        ASSERT_TRUE(p->TryAddEffect(STACKS, {std::any(1.0f), std::any(30.0f), std::any(hero),
                                             std::any(std::int32_t{5}), std::any(0.0f)}));
        p->GetStatus<Status2404>()->count->SetValue(stacks);
    };
    give(one, 1);
    give(three, 3);
    auto* attr = hero->PersonAttr();
    // The values before any selection; the raises below are measured against them.
    const float critical = attr->BuffValue(113), speed = attr->BuffValue(104);
    auto& select = hero->personAtk()->OnAttackTargetSelected;
    select.Invoke(one);
    EXPECT_NEAR(attr->BuffValue(113), critical + 0.02f, 1e-6f);
    select.Invoke(three);
    // 3 stacks * 0.02 = 0.06, and for the speed 3 * 0.05 = 0.15. The raise from the first target
    // is replaced: added to it, the critical would be up by 0.08.
    EXPECT_NEAR(attr->BuffValue(113), critical + 0.06f, 1e-6f);
    EXPECT_NEAR(attr->BuffValue(104), speed + 0.15f, 1e-6f);
    // The stacks are read when a target is selected, so a later change of the count does not move
    // the raise.
    three->GetStatus<Status2404>()->count->SetValue(4);
    EXPECT_NEAR(attr->BuffValue(113), critical + 0.06f, 1e-6f);
    // Selecting a target without stacks takes both raises back to the starting values.
    select.Invoke(none);
    EXPECT_NEAR(attr->BuffValue(113), critical, 1e-6f);
    EXPECT_NEAR(attr->BuffValue(104), speed, 1e-6f);
}

}  // namespace Orvex::Data::Test
