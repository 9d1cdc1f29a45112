// The weakening statuses: the signs their reductions take, the move speed given back as taken, the
// blinding count and the lowered aim on seeded draws, the burn's ticks on the battle's host, and the
// refusals of a part-C ratio that would divide by zero and of a burn without an attacker.
#include "StatusFixture.h"
#include "battle/skills/PersonSkill.h"
#include "battle/statuses/Status2100.h"
#include "battle/team/AutoMoveHero.h"

namespace Orvex::Data::Test {
namespace {

// Applies each weakening status to fresh fighters and compares attributes before, during and after
// it. Amounts and durations travel as boxed values in the order each status reads them, and a
// frame is 1/30 s, so Steps(35) outlasts a status of one second. Attacks are simulated by invoking
// the attack driver's event or by calling TakeDamage, while the burn makes its own hits, which are
// read from the recorded messages.
class WeakeningStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        // With a Type for each ID these statuses do not push each other out, so 2106 can join 2103
        // on one actor.
        OwnTypeRows({2100, 2101, 2102, 2103, 2104, 2105, 2106});
    }
    // The second value is what buff 101 is lowered by. The attacker is boxed as a Person*, so a
    // null one arrives as a typed null pointer and not as an empty any.
    static std::vector<std::any> Burn(Person* attacker, float duration = 3.5f) {
        return {std::any(100.0f), std::any(0.1f), std::any(duration), std::any(attacker),
                std::any(false)};
    }
};

TEST_F(WeakeningStatusesTest, ReductionsTakeTheirSigns) {
    struct Case {
        std::uint32_t key;
        std::vector<std::any> param;
        std::uint32_t buff;  // 0: the hit rate
        float change;
    };
    auto* attacker = Actor("Attacker");
    // The same -0.2 has two meanings here. 2100, 2101 and 2104 lower their buffs by 0.2, while
    // 2102, 2103 and 2105 subtract the value as given, so a negative amount raises: 0 - (-0.2) =
    // 0.2.
    const Case cases[] = {
        {2100, {std::any(-0.2f), std::any(0.0f), std::any(1.0f)}, 159, -0.2f},
        {2101, {std::any(-0.2f), std::any(1.0f)}, 159, -0.2f},
        {2104, {std::any(-0.2f), std::any(1.0f)}, 101, -0.2f},
        {2104, {std::any(-0.2f), std::any(1.0f)}, 112, -0.2f},
        {2102, Burn(attacker, 1), 101, -0.1f},
        {2102,
         {std::any(1.0f), std::any(-0.2f), std::any(1.0f), std::any(attacker), std::any(false)},
         101,
         0.2f},
        {2103, {std::any(-0.2f), std::any(1.0f)}, 0, 0.2f},
        {2105, {std::any(-0.2f), std::any(0.0f), std::any(0.0f), std::any(1.0f)}, 159, 0.2f},
    };
    auto& shows = Record<MessageParamShowStatus>();
    for (const auto& c : cases) {
        auto* a = Actor("A");
        // Reads the attribute anew at each call. Changes are compared, not totals, because the hit
        // rate starts at 1.
        const auto value = [&] { return c.buff == 0 ? a->PersonAttr()->HitRate : Buff(a, c.buff); };
        const float before = value();
        ASSERT_TRUE(a->TryAddEffect(c.key, c.param)) << c.key;
        EXPECT_NEAR(value() - before, c.change, 1e-6) << c.key << " buff " << c.buff;
        Steps(35);
        EXPECT_EQ(a->StatusCount(), 0u) << c.key;
        EXPECT_NEAR(value(), before, 1e-6) << c.key << " buff " << c.buff;
    }
    // They weaken, but show in the buff row.
    for (const auto& shown : shows) {
        if (shown.isShow) {
            EXPECT_TRUE(shown.data.isBuff);
        }
    }
}

TEST_F(WeakeningStatusesTest, Status2100GivesBackTheMoveSpeedItTook) {
    auto* a = Actor("A");
    auto* mover = a->GetGameObject()->AddComponent<AutoMoveHero>();
    mover->MoveSpeed.SetValue(8);
    // A quarter of 8 is 2, which leaves 6: the minus sign does not turn the loss into a gain.
    ASSERT_TRUE(a->TryAddEffect(2100, {std::any(0.1f), std::any(-0.25f), std::any(1.0f)}));
    EXPECT_FLOAT_EQ(mover->MoveSpeed.Value(), 6);
    mover->MoveSpeed.SetValue(10);  // changed meanwhile
    Steps(35);
    // The 2 taken at the start is added to the current 10; undoing the ratio instead would give 10
    // / 0.75, about 13.3.
    EXPECT_FLOAT_EQ(mover->MoveSpeed.Value(), 12);

    // Without a mover only the attack speed part applies.
    auto* b = Actor("B");
    // A positive 0.1 lowers buff 159 just as the -0.2 of the first test did.
    ASSERT_TRUE(b->TryAddEffect(2100, {std::any(0.1f), std::any(0.5f), std::any(1.0f)}));
    EXPECT_FLOAT_EQ(First<Status2100>(b)->MoveSpeedTaken(), 0);
    EXPECT_FLOAT_EQ(Buff(b, 159), -0.1f);
    Steps(35);
    EXPECT_NEAR(Buff(b, 159), 0, 1e-6);
}

TEST_F(WeakeningStatusesTest, Status2105ScalesBothPartsAndTheCoolDownAndRefusesARatioOfOne) {
    auto* a = Actor("A", {{110, 100}});
    auto* attr = a->PersonAttr();
    const float attack = attr->AttackValuePartC.Value(),
                skill = attr->SkillAttackValuePartC.Value();
    ASSERT_TRUE(
        a->TryAddEffect(2105, {std::any(0.1f), std::any(0.5f), std::any(0.2f), std::any(1.0f)}));
    // The part is multiplied by 1 - ratio, here 1 - 0.5, and the end has to undo that factor.
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), attack * 0.5f);
    EXPECT_FLOAT_EQ(attr->SkillAttackValuePartC.Value(), skill * 0.5f);
    EXPECT_FLOAT_EQ(a->personSkill()->SkillCoolDownRationAdded, -0.2f);
    Steps(35);
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), attack);
    EXPECT_FLOAT_EQ(attr->SkillAttackValuePartC.Value(), skill);
    EXPECT_NEAR(a->personSkill()->SkillCoolDownRationAdded, 0, 1e-6);

    // A ratio of 1 would scale by 0, which no division can undo, and 1.5 would scale by -0.5; both
    // must be refused with the attributes untouched.
    for (float ratio : {1.0f, 1.5f}) {
        errors.clear();
        EXPECT_FALSE(a->TryAddEffect(
            2105, {std::any(0.1f), std::any(ratio), std::any(0.2f), std::any(1.0f)}));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("expected an attack ratio below 1"), std::string::npos);
        EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), attack);
        EXPECT_NEAR(Buff(a, 159), 0, 1e-6);
    }
}

TEST_F(WeakeningStatusesTest, Status2106EndsAfterItsAttacksHitOrMiss) {
    // A count of 0 behaves like 1: the first attack ends the status. No frames pass here, so the 5
    // s duration plays no part.
    for (std::int32_t count : {0, 1, 2}) {
        auto* a = Actor("A");
        ASSERT_TRUE(a->TryAddEffect(2106, {std::any(count), std::any(5.0f)}));
        EXPECT_FLOAT_EQ(a->PersonAttr()->HitRate, 0);
        a->personAtk()->OnHitEnemyNormal.Invoke(nullptr, 0.0f);  // a miss counts
        EXPECT_EQ(a->StatusCount(), count <= 1 ? 0u : 1u) << count;
        // For counts 0 and 1 the status is already gone, and this further attack must not give the
        // hit rate back again, which would carry it past 1.
        a->personAtk()->OnHitEnemyNormal.Invoke(nullptr, 5.0f);
        EXPECT_EQ(a->StatusCount(), 0u) << count;
        EXPECT_FLOAT_EQ(a->PersonAttr()->HitRate, 1);
    }
}

TEST_F(WeakeningStatusesTest, Status2103AtHalfLetsAboutHalfTheAttacksHit) {
    auto* a = Actor("A");
    auto* target = Actor("T");
    ASSERT_TRUE(a->TryAddEffect(2103, {std::any(0.5f), std::any(5.0f)}));
    int hits = 0;
    for (int i = 0; i < 400; ++i)
        hits += target->TakeDamage(1, a, false, false, true) > 0 ? 1 : 0;
    // 400 draws at one half have a standard deviation of 10, so the margin of 40 is four of them.
    EXPECT_NEAR(hits, 200, 40);
    // The count of 500 is far above the 50 attacks that follow, so the blinding cannot be used up
    // before they are done.
    ASSERT_TRUE(a->TryAddEffect(2106, {std::any(500), std::any(5.0f)}));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(target->TakeDamage(1, a, false, false, true), 0);
}

TEST_F(WeakeningStatusesTest, Status2102TicksOnTheHostAndStopsWithTheStatus) {
    auto* attacker = Actor("Attacker");
    auto* a = Actor("A");
    auto& hits = Record<PersonAttackArgs>();
    ASSERT_TRUE(a->TryAddEffect(2102, Burn(attacker)));
    const int hosted = gameManager.RunningCoroutineCount();  // the countdowns' and the ticks'
    EXPECT_EQ(hits.size(), 0u);
    Step();
    EXPECT_EQ(hits.size(), 1u);  // one frame after it applies
    // 111 frames in all are 3.7 s, past the burn's 3.5 s. The hit of the first frame and three
    // more, a second apart, make the four.
    Steps(110);
    EXPECT_EQ(a->StatusCount(), 0u);
    ASSERT_EQ(hits.size(), 4u);
    for (const auto& hit : hits) {
        EXPECT_EQ(hit.owner(), attacker);
        EXPECT_TRUE(hit.isAttackBySupport());
    }
    EXPECT_EQ(gameManager.RunningCoroutineCount(), hosted - 1);

    // No attacker, or a destroyed one: refused with one error, nothing changed.
    for (Person* nobody : {static_cast<Person*>(nullptr), Actor("Gone")}) {
        if (nobody != nullptr)
            platform::GameObject::Destroy(nobody->GetGameObject());
        errors.clear();
        // No frame passes after Destroy, so a destroyed attacker has to be recognised at once.
        EXPECT_FALSE(a->TryAddEffect(2102, Burn(nobody)));
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_NEAR(Buff(a, 101), 0, 1e-6);
    }
    Step();

    // An attacker that goes away mid-burn: the ticks stop with one error line.
    auto* passing = Actor("Passing");
    ASSERT_TRUE(a->TryAddEffect(2102, Burn(passing)));
    Step();
    platform::GameObject::Destroy(passing->GetGameObject());
    errors.clear();
    // 40 frames are 1.33 s, enough for the next tick to come due and find its attacker gone.
    Steps(40);
    EXPECT_EQ(errors.size(), 1u);
    // Only the ticks stop; the status itself stays on, as its 3.5 s are not over.
    EXPECT_EQ(a->StatusCount(), 1u);
}

}  // namespace
}  // namespace Orvex::Data::Test
