// The guard stance and its passives: the knock-back at its end, the cancel on slot 3, the stacking
// status while it lasts.
#include <gtest/gtest.h>

#include "ArtifactSkillFixture.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/statuses/Status300.h"

namespace Orvex::Data::Test {

namespace {

// The status ids that Stance() writes into the rows; the tests find the recorded requests by them
// through Requests().
constexpr std::uint32_t STANCE = 300;
constexpr std::uint32_t GUARD_STUN = 2000;
constexpr std::uint32_t AFTER_USE = 104;
constexpr std::uint32_t HURT_STACK = 2401;
constexpr std::uint32_t AFTER_KNOCK = 105;
// The stun's base time, 4151's second property; the tests expect 0.15 s on top for each second the
// stance lasted.
constexpr float STUN_TIME = 1.5f;

}  // namespace

class ArtifactGuardSkill : public ArtifactSkillFixture {
protected:
    // A stance of `duration` s (reduction 0.4, returned-damage ratio `returned`), cool-down 6 s;
    // the knock-back reaches 3 units plus the enemy's radius.
    void Stance(float duration = 5, std::vector<std::uint32_t> passives = {4151, 4152, 4153, 4154},
                float ratio = 0.4f, float returned = 0.8f) {
        // The row takes the ratio, the returned-damage ratio and then the duration, while Stance()
        // takes the duration first: its defaults give {0.4, 0.8, 5}.
        auto stance = HeroRow(4150, 6, {ratio, returned, duration}, 30);
        stance.add_statusonself(STANCE);
        auto knock = HeroRow(4151, 0, {1.2f, STUN_TIME}, 5, 2, {3});
        knock.add_statusonenemy(GUARD_STUN);
        auto use = HeroRow(4152, 0, {0.1f, 4});
        use.add_statusonself(AFTER_USE);
        auto hurt = HeroRow(4153, 0, {0.02f, 0.03f, 5, 3});
        hurt.add_statusonself(HURT_STACK);
        auto after = HeroRow(4154, 0, {0.2f, 7});
        after.add_statusonself(AFTER_KNOCK);
        // All five rows are registered whatever `passives` holds; the container and the carried
        // children follow it, so a test drops a passive by leaving its id out.
        Group({{4150, stance}, {4151, knock}, {4152, use}, {4153, hurt}, {4154, after}}, 4150,
              passives);
        // GuardHero() carries these ids, so Stance() has to run before it; until then the list is
        // empty.
        _children = {4150};
        _children.insert(_children.end(), passives.begin(), passives.end());
    }
    Person* GuardHero() { return Carrier(_children); }
    // The latest stun request, or null while none has been made.
    const StatusRequest* Stun() const {
        const auto stuns = Requests(GUARD_STUN);
        return stuns.empty() ? nullptr : stuns.back();
    }

    std::vector<std::uint32_t> _children;
};

TEST_F(ArtifactGuardSkill, AFullStanceEndsInAKnockBackThatStunsLongerTheLongerItLasted) {
    Stance();
    auto* hero = GuardHero();
    auto* near = Monster({0, 0, 3.5f});
    // The radius counts towards the reach: 3 + 0.6 = 3.6 takes in a monster at 3.5, while the one
    // at 3.7 is missed.
    near->PhysicsRadius = 0.6f;
    auto* far = Monster({0, 0, 3.7f});
    auto& knocks = Record<MessageParamBeatBack>();
    ASSERT_TRUE(hero->TryUseSkill(3));
    EXPECT_EQ(hero->state(), Person::PersonState::Idle);  // the owner keeps moving
    const auto stance = Requests(STANCE);
    ASSERT_EQ(stance.size(), 1u);
    EXPECT_FLOAT_EQ(At<float>(*stance[0], 0), 0.4f);
    EXPECT_FLOAT_EQ(At<float>(*stance[0], 1), 5);
    ASSERT_EQ(Requests(AFTER_USE).size(), 1u);
    EXPECT_EQ(Cd(*hero).CurrentSaveCount.Value(), 0);
    StepFor(2.5f);
    EXPECT_NEAR(Cd(*hero).BoradCD.Value(), 0.5f, 0.02f);
    EXPECT_EQ(Stun(), nullptr);
    // 2.5 + 2.6 = 5.1 s, just past the 5 s stance, so it ends by itself and not by a cancel.
    StepFor(2.6f);
    ASSERT_NE(Stun(), nullptr);
    EXPECT_EQ(Stun()->person, near);
    // 1.5 + 5 * 0.15 = 2.25 s. The tolerance 0.15 / 30 is what one frame of 1/30 s adds to the
    // stun.
    EXPECT_NEAR(At<float>(*Stun(), 0), STUN_TIME + 5 * 0.15f, 0.15f / 30 + 1e-4f);
    EXPECT_GT(Lost(*near), 0);
    EXPECT_FLOAT_EQ(Lost(*far), 0);
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_EQ(knocks[0].hitPersons, std::vector<Person*>{near});
    const auto after = Requests(AFTER_KNOCK);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(At<std::vector<Person*>>(*after[0], 2), std::vector<Person*>{near});
    // The cool-down is running now that the stance is over, and the share that stood at half
    // midway is back at 0.
    EXPECT_TRUE(Cd(*hero).isRunningCount());
    EXPECT_FLOAT_EQ(Cd(*hero).BoradCD.Value(), 0);
}

TEST_F(ArtifactGuardSkill, ACancelEndsTheStanceStatusAtOnceAndTheStanceNextFrame) {
    // Without the real statuses a request is merely recorded, and IsStatusAdded would find nothing
    // on the hero.
    RealStatuses();
    Stance();
    auto* hero = GuardHero();
    Monster({0, 0, 2});
    ASSERT_TRUE(hero->TryUseSkill(3));
    ASSERT_TRUE(hero->IsStatusAdded<Status300>());
    StepFor(0.9f);
    Refuse(*hero);  // within the first second: nothing
    Step();
    EXPECT_TRUE(hero->IsStatusAdded<Status300>());
    // Together with the 0.9 s above this makes about 2.5 s of stance, well past the first second
    // in which a refusal is ignored.
    StepFor(1.6f);
    Refuse(*hero);
    EXPECT_FALSE(hero->IsStatusAdded<Status300>());
    // The refusal removes the status within the publish itself; the knock-back waits for the next
    // step.
    EXPECT_EQ(Stun(), nullptr);
    Step();
    ASSERT_NE(Stun(), nullptr);
    // 1.5 + 2.5 * 0.15 = 1.875 s. The tolerance of 0.01 leaves room for two frames of 1/30 s,
    // which add 0.005 each.
    EXPECT_NEAR(At<float>(*Stun(), 0), STUN_TIME + 2.5f * 0.15f, 0.01f);
    EXPECT_TRUE(Cd(*hero).isRunningCount());
    EXPECT_FLOAT_EQ(Cd(*hero).BoradCD.Value(), 0);
}

TEST_F(ArtifactGuardSkill, WithoutTheKnockBackPassiveNoRefusalCancels) {
    RealStatuses();
    // 4152 alone is carried. The refusal comes after 2 s, when it would cancel a stance that has
    // 4151.
    Stance(5, {4152});
    auto* hero = GuardHero();
    ASSERT_TRUE(hero->TryUseSkill(3));
    StepFor(2);
    Refuse(*hero);
    Step();
    EXPECT_TRUE(hero->IsStatusAdded<Status300>());
    EXPECT_FLOAT_EQ(Cd(*hero).BoradCD.Value(), 0);
}

TEST_F(ArtifactGuardSkill, NobodyCloseAtTheEndPlaysTheEffectAndHitsNobody) {
    Stance(1);
    auto* hero = GuardHero();
    Monster({0, 0, 8});
    auto& knocks = Record<MessageParamBeatBack>();
    ASSERT_TRUE(hero->TryUseSkill(3));
    StepFor(1.2f);
    // The effect does not depend on a hit, whereas the message and the status of 4154 need
    // somebody struck.
    EXPECT_EQ(Count("Client/Characters/skilleffect_4151"), 1u);
    EXPECT_EQ(Stun(), nullptr);
    EXPECT_TRUE(knocks.empty());
    EXPECT_TRUE(Requests(AFTER_KNOCK).empty());
}

TEST_F(ArtifactGuardSkill, HitsSurvivedDuringTheStanceStackAndALethalOneGivesNothing) {
    Stance(2);
    auto* hero = GuardHero();
    auto* attacker = Monster({0, 0, 8});
    // The first argument tells whether the hit was lethal. This one is survived but comes before
    // the stance, so it gives no stack.
    hero->OnNormalHurtResult.Invoke(false, 10, attacker);
    EXPECT_TRUE(Requests(HURT_STACK).empty());
    ASSERT_TRUE(hero->TryUseSkill(3));
    hero->OnNormalHurtResult.Invoke(false, 10, attacker);
    hero->OnSkillHurtResult.Invoke(true, 10, attacker);
    const auto stacks = Requests(HURT_STACK);
    ASSERT_EQ(stacks.size(), 1u);
    // Parameters 2 and 3 are the third and fourth properties of 4153, the last one handed over as
    // an integer.
    EXPECT_FLOAT_EQ(At<float>(*stacks[0], 2), 5);
    EXPECT_EQ(At<std::int32_t>(*stacks[0], 3), 3);
    // 2.2 s outlast the 2 s stance, so the survived hit that follows adds no second request.
    StepFor(2.2f);
    hero->OnSkillHurtResult.Invoke(false, 10, attacker);
    EXPECT_EQ(Requests(HURT_STACK).size(), 1u);
}

TEST_F(ArtifactGuardSkill, ARefusedStanceIsNoStanceAndTheSkillIsUsableAtOnce) {
    Stance(2);
    // The request is still recorded, but the fixture answers it with false, so the skill sees its
    // stance status turned down.
    refused.insert(STANCE);
    auto* hero = GuardHero();
    Monster({0, 0, 2});
    ASSERT_TRUE(hero->TryUseSkill(3));
    EXPECT_FLOAT_EQ(Cd(*hero).CD.Value(), 0);
    EXPECT_EQ(Cd(*hero).CurrentSaveCount.Value(), 1);
    hero->OnNormalHurtResult.Invoke(false, 10, nullptr);
    EXPECT_TRUE(Requests(HURT_STACK).empty());  // no true callback
    Step();
    EXPECT_FALSE(hero->isInSkill);
    EXPECT_TRUE(hero->TryUseSkill(3));
    StepFor(2.5f);
    EXPECT_EQ(Stun(), nullptr);  // no false callback either
    EXPECT_FALSE(Cd(*hero).isRunningCount());
}

TEST_F(ArtifactGuardSkill, AResetMidStanceLeavesItReadyAndTheStackFlagUp) {
    Stance(3);
    auto* hero = GuardHero();
    Monster({0, 0, 2});
    ASSERT_TRUE(hero->TryUseSkill(3));
    StepFor(1);
    hero->personSkill()->ResetAllSkill();
    // 1 + 3 = 4 s go past the 3 s at which the stance would have ended, so a knock-back that
    // survived the reset would show here.
    StepFor(3);
    EXPECT_EQ(Stun(), nullptr);
    EXPECT_FALSE(Cd(*hero).isRunningCount());
    EXPECT_EQ(Cd(*hero).CurrentSaveCount.Value(), 1);
    // The reset gave back the charge without the normal end of the stance, so a hit still counts
    // as taken during it.
    hero->OnNormalHurtResult.Invoke(false, 10, nullptr);
    EXPECT_EQ(Requests(HURT_STACK).size(), 1u);
}

TEST_F(ArtifactGuardSkill, ANoCoolDownRollAtTheEndLeavesTheSkillReady) {
    Stance(1, {});
    auto* hero = GuardHero();
    hero->PersonAttr()->SkillNotColddownRation = 2;
    ASSERT_TRUE(hero->TryUseSkill(3));
    StepFor(1.2f);
    EXPECT_FLOAT_EQ(Cd(*hero).CD.Value(), 0);
    EXPECT_EQ(Cd(*hero).CurrentSaveCount.Value(), 1);
}

TEST_F(ArtifactGuardSkill, TheReturnedDamageUsesTheSecondRatioEvenWithoutAFirst) {
    for (const float first : {0.0f, 0.4f}) {
        // The requests of the first pass would otherwise be counted in the second, which expects
        // exactly one.
        statusRequests.clear();
        Stance(2, {}, first, 0.8f);
        auto* hero = Carrier({4150});
        ASSERT_TRUE(hero->TryUseSkill(3));
        SkillAttribute expected;
        // The arguments repeat the row of 4150: cool-down 6, the returned-damage ratio 0.8 and the
        // last value 30. The first ratio has no part in it.
        expected.Init(6, 0.8f, hero->PersonAttr(), 30);
        const auto stance = Requests(STANCE);
        ASSERT_EQ(stance.size(), 1u);
        EXPECT_FLOAT_EQ(At<float>(*stance[0], 2), expected.SkillAttackPhysical) << first;
        // Keeps the comparison above from passing as 0 against 0.
        EXPECT_GT(expected.SkillAttackPhysical, 0);
    }
}

}  // namespace Orvex::Data::Test
