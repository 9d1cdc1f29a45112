// The monster actives that strike in place or ahead: the charge (each crossed enemy once, the
// lane at the exit), the frontal slam's timer, the barrage (blasts on time, a moved target missed,
// a break, a missing target), the triple blow, the damage aura and the circular slam.
#include <map>

#include "MonsterSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/Skill3040.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/Animator.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Time.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Drives one monster at a time through its skill and reads the outcome from recorded hits, shown
// effects, cast bars and camera shakes. Most tests step to just before a moment, check that
// nothing has happened, then step just past it. Skills 3090 and 3091 are driven by animation
// messages instead, which the test sends itself. Hits are recorded from SetUp on and add up over
// the whole test, so later counts include earlier casts.
class MonsterActiveSkillsTest : public MonsterSkillFixture {
protected:
    void SetUp() override {
        MonsterSkillFixture::SetUp();
        hurts = &Record<PersonAttackArgs>();
    }
    // Time is turned into whole frames, 30 to the second, rounded to the nearest: 0.1 s gives 3
    // frames. Checks therefore keep some distance from the moment they test.
    static void Seconds(float s) { Steps(static_cast<int>(s * 30 + 0.5f)); }
    // A person never hit has no entry. Callers use count for that case, or index the returned
    // copy, which then yields 0.
    std::map<const Person*, int> Hits() const {
        std::map<const Person*, int> n;
        for (const auto& h : *hurts)
            ++n[h.target()];
        return n;
    }
    // The animator has to be entered as PlayerAnim too, which lets a test follow the speeds the
    // skill sets.
    static platform::Animator* Animated(Person& owner) {
        auto* animator = owner.GetGameObject()->AddComponent<platform::Animator>();
        owner.PlayerAnim = animator;
        return animator;
    }

    // Borrowed from the recorder and null until SetUp has run.
    std::vector<PersonAttackArgs>* hurts = nullptr;
};

TEST_F(MonsterActiveSkillsTest, TheChargeRunsItsLengthAtTwentyAndHitsCrossedAndLaneEnemiesOnce) {
    auto row = HeroRow(3003, 8, {1}, 0, 3, {2, 6});
    row.set_isshaking(1);
    Rows({{3003, row}});
    auto* object = platform::GameObject::Create("Charger");
    object->AddComponent<platform::RVOController>()->radius = 1.5f;  // a lane wider than the sweep
    object->AddComponent<AutoMoveHero>()->canSearch = false;
    // All three stand at the same depth, so only the sideways distance tells them apart: 0 is in
    // the path of the run, 1.7 only in the wider lane, 4 outside both.
    auto* crossed = Enemy({0, 0, 3});
    auto* lane = Enemy({1.7f, 0, 3});
    auto* aside = Enemy({4, 0, 3});
    auto& finished = Record<MessageParamSkillEffectFinish>();
    auto& shakes = Record<MessageParamCameraShake>();
    // Owner() makes its own object; this one carries the body the charge moves.
    auto* monster = object->AddComponent<Data::Monster>();
    // Set before the cast, and looked up by this name at the end of the test.
    monster->EffectSkill3003 = "Client/Characters/m3003";
    object->AddComponent<PersonAttack>()->targetType = PersonAttack::TargetType::player;
    auto* owner = Actor("Charger", {SkillEntry(3003)},
                        {{105, 1000}, {100, 100}, {110, 100}, {102, 1}, {103, 1}}, object);
    // A critical hit is needed for the shake that is checked below.
    owner->PersonAttr()->AllwaysCritcal = true;
    const float start = platform::Time::time();
    ASSERT_TRUE(owner->TryUseSkill(0));
    float exitAt = -1;
    // Stops at the first finish message, so that the position is read at the exit. The limit of 30
    // frames keeps a charge that never ends from looping on.
    for (int i = 0; i < 30 && exitAt < 0; ++i) {
        Step();
        if (!finished.empty())
            exitAt = platform::Time::time() - start;
    }
    // A length of 6 at a speed of 20 takes 0.3 s. At that speed one frame covers 20 / 30 = 0.67,
    // which explains the tolerance of 0.7 on the position.
    EXPECT_NEAR(exitAt, 0.3f, 0.07f);
    EXPECT_NEAR(owner->GetTransform()->Position().z, 6, 0.7f);
    const auto n = Hits();
    EXPECT_EQ(n.count(crossed) ? n.at(crossed) : 0, 1);
    EXPECT_EQ(n.count(lane) ? n.at(lane) : 0, 1);
    EXPECT_EQ(n.count(aside), 0u);
    // Only the run's own critical hit asks for a shake at its target; the lane hit is 514's.
    bool shakeAtCrossed = false;
    // Looks through all shakes instead of one index, since the lane hit may add shakes of its own.
    for (const auto& s : shakes)
        shakeAtCrossed = shakeAtCrossed || s.target == crossed;
    EXPECT_TRUE(shakeAtCrossed);
    EXPECT_NE(Last("Client/Characters/m3003"), nullptr);
}

TEST_F(MonsterActiveSkillsTest, TheFrontalSlamFollowsItsTimerAfterTheCast) {
    auto row = HeroRow(3004, 8, {1}, 0, 3, {2, 3});
    // One second of casting comes before the slam, so the times below count from the end of the
    // cast and not from TryUseSkill.
    row.set_casting(1);
    auto* owner = Single(3004, row, {true, true, true, false});
    auto* animator = Animated(*owner);
    auto* front = Enemy({0, 0, 2});
    ASSERT_TRUE(owner->TryUseSkill(0));
    EXPECT_FLOAT_EQ(animator->speed(), 2);  // "cast1-3" over 1 s
    EXPECT_NE(Last("Client/Characters/m3003_cast"), nullptr);
    int hands = 0;
    for (const auto& s : shown)
        hands += s.name == "Client/Characters/m3003_hand" ? 1 : 0;
    EXPECT_EQ(hands, 1);  // no right hand
    Seconds(1.05f);       // used
    EXPECT_FLOAT_EQ(animator->speed(), 1);
    // About 0.1 s after the cast the animator runs at 3 and the effect is out, but the damage is
    // still to come.
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(animator->speed(), 3);
    ASSERT_NE(Last("Client/Characters/skilleffect_3004"), nullptr);
    EXPECT_FLOAT_EQ(Last("Client/Characters/skilleffect_3004")->duration, 3.5f);
    EXPECT_TRUE(hurts->empty());
    Seconds(0.4f);
    EXPECT_EQ(Hits()[front], 1);
    // The slam is over: the speed is back at 1, the hand effect has ended and the enemy has not
    // been hit a second time.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(animator->speed(), 1);
    EXPECT_TRUE(Last("Client/Characters/m3003_hand")->ended);
    EXPECT_EQ(Hits()[front], 1);
}

// This row sets no casting time, so the slam's timer starts with the use. After 0.3 s the effect
// is visible but the damage is pending, and destroying the skill has to drop it.
TEST_F(MonsterActiveSkillsTest, AFrontalSlamDestroyedBeforeItsDamageMomentStrikesNothing) {
    auto* owner = Single(3005, HeroRow(3005, 8, {1}, 0, 3, {2, 3}));
    Enemy({0, 0, 2});
    ASSERT_TRUE(owner->TryUseSkill(0));
    Seconds(0.3f);
    EXPECT_NE(Last("Client/Characters/skilleffect_3005"), nullptr);
    owner->personSkill()->SkillAt(0)->SkillDestroy();
    Seconds(1);
    EXPECT_TRUE(hurts->empty());
}

// Each blast falls where its marker was put, not where the target is by then. With three blasts 2
// s apart they land at 2, 4 and 6 s, and the checks sit 0.1 s to either side of the first and the
// last.
TEST_F(MonsterActiveSkillsTest, TheBarrageBlastsOnTimeWhereTheTargetStoodAndClosesItsBar) {
    auto row = HeroRow(3040, 20, {1, 3, 2.7f}, 0, 2, {2});
    auto* owner = Single(3040, row);
    auto* target = Enemy({0, 0, 5});
    owner->personAtk()->SetTargetPerson(target);
    auto& bars = Record<MessageParamShowSkillCast>();
    // The range circle does not exist until the first use creates it.
    EXPECT_EQ(owner->GetGameObject()->GetComponent<SkillRangeCircle>(), nullptr);
    ASSERT_TRUE(owner->TryUseSkill(0));
    auto* barrage = dynamic_cast<Skill3040*>(owner->personSkill()->SkillAt(0));
    ASSERT_NE(barrage, nullptr);
    EXPECT_NE(owner->GetGameObject()->GetComponent<SkillRangeCircle>(), nullptr);
    // The 2.7 in the row counts as 2 whole seconds: 3 blasts * 2 s = 6 s of casting.
    EXPECT_FLOAT_EQ(owner->personSkill()->CurrentCd(0)->MaxCastCD, 6);
    EXPECT_FLOAT_EQ(barrage->Marker()->GetTransform()->Position().z, 5);
    // The first marker stays at z 5. With a radius of 2 it reaches z 7, so a target at z 8 is
    // missed.
    target->GetTransform()->SetPosition({0, 0, 8});  // 3 away before the first blast lands
    Seconds(1.9f);
    EXPECT_EQ(barrage->Blasts(), 0);
    Seconds(0.2f);
    EXPECT_EQ(barrage->Blasts(), 1);
    EXPECT_TRUE(hurts->empty());
    Seconds(2);
    EXPECT_EQ(barrage->Blasts(), 2);
    EXPECT_EQ(Hits()[target], 1);  // aimed at z 8, where it stood
    Seconds(1.8f);
    // Any message with IsShow false would mean that the bar closed too early. At 5.9 s there must
    // be none.
    bool closed = false;
    for (const auto& b : bars)
        closed = closed || !b.IsShow;
    EXPECT_FALSE(closed);
    Seconds(0.2f);
    EXPECT_EQ(barrage->Blasts(), 3);
    ASSERT_FALSE(bars.empty());
    EXPECT_FALSE(bars.back().IsShow);
}

TEST_F(MonsterActiveSkillsTest, ABrokenBarrageBlastsNoMoreAndWithoutATargetItEndsOnTime) {
    auto row = HeroRow(3041, 20, {1, 3, 2}, 0, 2, {2});
    row.set_interruptable(1);
    auto* owner = Single(3041, row);
    auto* target = Enemy({0, 0, 5});
    owner->personAtk()->SetTargetPerson(target);
    ASSERT_TRUE(owner->TryUseSkill(0));
    auto* barrage = dynamic_cast<Skill3040*>(owner->personSkill()->SkillAt(0));
    Seconds(2.1f);
    EXPECT_EQ(barrage->Blasts(), 1);
    EXPECT_NE(Last("Client/Characters/skilleffect_3041"), nullptr);
    // Broken at 2.1 s, after the first of three blasts. The 5 s that follow would cover the other
    // two, so the count still being 1 shows that they were cancelled.
    EXPECT_TRUE(barrage->BreakDown());
    Seconds(5);
    EXPECT_EQ(barrage->Blasts(), 1);
    EXPECT_EQ(barrage->Projector(), nullptr);

    owner->personAtk()->SetTargetPerson(nullptr);
    // The first use left the skill cooling down, which is cleared before it is used again.
    owner->personSkill()->CurrentCd(0)->Reset();
    auto& bars = Record<MessageParamShowSkillCast>();
    ASSERT_TRUE(barrage->UseSkillS());
    Seconds(6.1f);
    // Blasts starts again from 0 with the new use. Each of the three turns without a target is
    // counted as skipped, but the cast still takes its full 6 s and closes the bar.
    EXPECT_EQ(barrage->Blasts(), 0);
    EXPECT_EQ(barrage->Skipped(), 3);
    ASSERT_FALSE(bars.empty());
    EXPECT_FALSE(bars.back().IsShow);
}

TEST_F(MonsterActiveSkillsTest, TheTripleBlowTurnsToItsEnemyForEachBlowOnTime) {
    auto* owner = Single(3070, HeroRow(3070, 8, {1}, 0, 3, {2, 3}), {});
    auto* side = Enemy({3, 0, 0});
    ASSERT_TRUE(owner->TryUseSkill(0));
    // Pairs of moments around each blow: the first falls between 0.45 and 0.6 s, the second
    // between 1.15 and 1.35 s, the third between 1.85 and 2.15 s.
    const struct {
        float until;
        std::size_t effects;
    } marks[] = {{0.45f, 0}, {0.6f, 1}, {1.15f, 1}, {1.35f, 2}, {1.85f, 2}, {2.15f, 3}};
    float now = 0;
    for (const auto& m : marks) {
        // The marks count from the cast, so only the difference from the previous mark is stepped.
        Seconds(m.until - now);
        now = m.until;
        std::size_t blows = 0;
        for (const auto& s : shown)
            blows += s.name.rfind("Client/Characters/skilleffect_6660_", 0) == 0 ? 1 : 0;
        EXPECT_EQ(blows, m.effects) << m.until;
    }
    // The enemy stands on the x axis, so a forward x of 1 means the monster has turned fully
    // towards it.
    EXPECT_NEAR(owner->GetTransform()->Forward().x, 1, 1e-3f);
    EXPECT_EQ(Hits()[side], 3);
}

TEST_F(MonsterActiveSkillsTest, EachBlowHitsOnlyTheEnemyItTurnedToAndNoEnemyStillShowsTheBlows) {
    auto* owner = Single(3070, HeroRow(3070, 8, {1}, 0, 3, {2, 3}), {});
    ASSERT_TRUE(owner->TryUseSkill(0));
    Seconds(2.1f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Client/Characters/skilleffect_6660_1",
                                                  "Client/Characters/skilleffect_6660_2",
                                                  "Client/Characters/skilleffect_6660_3"}));
    auto* two = Single(3070, HeroRow(3070, 8, {1}, 0, 3, {2, 3}), {});
    // Both stand 2 away on opposite sides, so no single facing covers them both.
    auto* ahead = Enemy({0, 0, 2});
    auto* behind = Enemy({0, 0, -2});
    ASSERT_TRUE(two->TryUseSkill(0));
    Seconds(2.1f);
    auto n = Hits();
    EXPECT_EQ(n[ahead] + n[behind], 3);  // one of the two each blow, never both
    // Also shows that the first monster, which had no enemy, struck nobody.
    EXPECT_EQ(hurts->size(), 3u);
}

// The 3.9 in the row counts as 3 whole seconds. Hits fall at 0, 1 and 2 s, and at 3 s the aura
// ends without a further hit.
TEST_F(MonsterActiveSkillsTest, TheAuraHitsEachWholeSecondAndItsLookOutlivesAReset) {
    auto* owner = Single(3080, HeroRow(3080, 8, {1, 3.9f}, 0, 2, {3}), {});
    auto* near = Enemy({0, 0, 2});
    ASSERT_TRUE(owner->TryUseSkill(0));
    EXPECT_EQ(Hits()[near], 1);
    Seconds(2.05f);
    EXPECT_EQ(Hits()[near], 3);
    Seconds(0.9f);
    EXPECT_FALSE(Last("Client/Characters/skilleffect_6750")->ended);
    Seconds(0.1f);
    EXPECT_EQ(Hits()[near], 3);
    EXPECT_TRUE(Last("Client/Characters/skilleffect_6750")->ended);

    auto* skill = owner->personSkill()->SkillAt(0);
    owner->personSkill()->CurrentCd(0)->Reset();
    ASSERT_TRUE(skill->UseSkillS());
    // The use has just made the fourth hit. The reset stops the pulses, so 4 s later the count is
    // unchanged, but the look stays until SkillDestroy ends it.
    skill->Reset();
    Seconds(4);
    EXPECT_EQ(Hits()[near], 4);
    EXPECT_FALSE(Last("Client/Characters/skilleffect_6750")->ended);
    skill->SkillDestroy();
    EXPECT_TRUE(Last("Client/Characters/skilleffect_6750")->ended);
}

TEST_F(MonsterActiveSkillsTest, TheCircularSlamShowsAndShakesWithNobodyInside) {
    // Both ids run the same steps with a monster and an enemy of their own. Hits are kept by
    // person, so the earlier round does not disturb the later one.
    for (std::uint32_t id : {3090u, 3091u}) {
        SCOPED_TRACE(id);
        auto row = HeroRow(id, 8, {1}, 0, 2, {3});
        row.set_isshaking(1);
        auto* owner = Single(id, row, {});
        auto* far = Enemy({0, 0, 6});
        auto& shakes = Record<MessageParamCameraShake>();
        ASSERT_TRUE(owner->TryUseSkill(0));
        Send(*owner, "AnimMsgEnableSkillDamage");
        // The enemy at 6 is outside the radius of 3, so effect and shake cannot depend on a hit.
        EXPECT_NE(Last("Client/Characters/skilleffect_" + std::to_string(id)), nullptr);
        EXPECT_EQ(shakes.size(), 1u);
        EXPECT_EQ(Hits().count(far), 0u);
        // Moved inside without a new cast: the second damage message strikes again within the same
        // use.
        far->GetTransform()->SetPosition({0, 0, 2});
        Send(*owner, "AnimMsgEnableSkillDamage");
        EXPECT_EQ(Hits()[far], 1);
        Send(*owner, "AnimMsgSkilExit");
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
