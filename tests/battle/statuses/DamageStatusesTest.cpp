// The damage and defence statuses: whose hits each raises, the defence stacks taken over up to five
// and given back, the extra hit that never triggers itself, the last hook deciding, and the refusal
// or skipping of empty actors.
#include "StatusFixture.h"
#include "battle/statuses/Status2203.h"

namespace Orvex::Data::Test {
namespace {

// Covers the statuses that change damage or defence, 2200 to 2207. The damage hooks are invoked
// directly with 100, so the result reads as the percentage the status leaves. Defence changes are
// read from buffs 137 and 138, and extra hits from the recorded attack messages. Most tests then
// run past the duration and check that the hook is empty or the buff is back at its base.
class DamageStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        OwnTypeRows({2200, 2201, 2202, 2203, 2204, 2205, 2206, 2207});
    }
    // The default of one second is outlasted by the 35 frames that the tests step.
    static std::vector<std::any> Timed(float amount, float duration = 1) {
        return {std::any(amount), std::any(duration)};
    }
};

TEST_F(DamageStatusesTest, Status2200RaisesOnlyTheNormalHitsOfItsAttacker) {
    auto* bearer = Actor("Bearer");
    auto* who = Actor("Who");
    auto* other = Actor("Other");
    ASSERT_TRUE(bearer->TryAddEffect(2200, {std::any(who), std::any(0.5f), std::any(1.0f)}));
    EXPECT_FLOAT_EQ(*bearer->OnNormalHurt.Invoke(100, who), 150);
    // The hook still answers for another attacker, but hands the damage back unchanged.
    EXPECT_FLOAT_EQ(*bearer->OnNormalHurt.Invoke(100, other), 100);
    EXPECT_TRUE(bearer->OnSkillHurt.Empty());  // skills of `who` unchanged
    Steps(35);
    EXPECT_TRUE(bearer->OnNormalHurt.Empty());

    errors.clear();
    // The cast keeps the argument a Person* that happens to be null. A bare nullptr would be
    // stored as another type and test a wrong argument instead of an empty actor.
    EXPECT_FALSE(bearer->TryAddEffect(
        2200, {std::any(static_cast<Person*>(nullptr)), std::any(0.5f), std::any(1.0f)}));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(bearer->StatusCount(), 0u);
}

TEST_F(DamageStatusesTest, Status2203StacksToFiveAndGivesAllBack) {
    auto& shows = Record<MessageParamShowStatus>();
    auto* a = Actor("A", {{137, 1}, {138, 1}});
    std::vector<std::int32_t> stacks;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(a->TryAddEffect(2203, Timed(0.1f)));
        // The status is looked up again after each add, since the newest one has taken over the
        // stacks. The sixth add succeeds but the count stays at five.
        stacks.push_back(First<Status2203>(a)->count->Value());
    }
    EXPECT_EQ(stacks, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 5}));
    // Five stacks of 0.1 take 1 down to 0.5. If replaced statuses kept their cuts, the sum would
    // be 0.1 + 0.2 + 0.3 + 0.4 + 0.5 + 0.5 = 2.
    EXPECT_FLOAT_EQ(Buff(a, 137), 0.5f);
    EXPECT_FLOAT_EQ(Buff(a, 138), 0.5f);
    EXPECT_FALSE(shows.front().data.isBuff);
    EXPECT_EQ(shows.front().data.stackCount != nullptr, true);
    Steps(35);
    EXPECT_NEAR(Buff(a, 137), 1, 1e-6);
    EXPECT_NEAR(Buff(a, 138), 1, 1e-6);
}

TEST_F(DamageStatusesTest, DefenceReductionsTakeTheirSigns) {
    struct Case {
        std::uint32_t key;
        float amount;
        float d137, d138;
    };
    // 2202 subtracts its amount from both buffs, so a negative amount raises them. 2204 and 2205
    // add theirs, so a negative amount lowers one buff each, 137 or 138.
    const Case cases[] = {
        {2202, 0.2f, -0.2f, -0.2f},
        {2202, -0.2f, 0.2f, 0.2f},
        {2204, -0.2f, -0.2f, 0},
        {2205, -0.2f, 0, -0.2f},
    };
    for (const auto& c : cases) {
        auto* a = Actor("A");
        ASSERT_TRUE(a->TryAddEffect(c.key, Timed(c.amount))) << c.key;
        EXPECT_NEAR(Buff(a, 137), c.d137, 1e-6) << c.key;
        EXPECT_NEAR(Buff(a, 138), c.d138, 1e-6) << c.key;
        Steps(35);
        EXPECT_NEAR(Buff(a, 137), 0, 1e-6) << c.key;
        EXPECT_NEAR(Buff(a, 138), 0, 1e-6) << c.key;
    }
}

TEST_F(DamageStatusesTest, Status2206GivesOneExtraHitPerIntervalNeverOnItself) {
    auto* bearer = Actor("Bearer");
    auto* owner = Actor("Owner", {{110, 0}});
    ASSERT_TRUE(bearer->TryAddEffect(
        2206, {std::any(50.0f), std::any(5.0f), std::any(owner), std::any(1.0f)}));
    auto* hitter = Actor("Hitter");
    auto& hits = Record<PersonAttackArgs>();
    Steps(35);  // past the first interval since game time 0
    bearer->TakeRealHurt(10, hitter);
    // This hit comes 0.5 s after the first, inside the one-second interval, so it gives no extra.
    // The last one comes about 1.17 s after the first and does.
    Steps(15);
    bearer->TakeRealHurt(10, hitter);
    // Extra hits are credited to the status's owner and not to the hitter, which is how they are
    // told apart. An extra hit that triggered itself would show up here as a second one.
    std::size_t extra = 0;
    for (const auto& hit : hits)
        extra += hit.owner() == owner ? 1 : 0;
    EXPECT_EQ(extra, 1u);
    Steps(20);
    bearer->TakeRealHurt(10, hitter);
    extra = 0;
    for (const auto& hit : hits)
        extra += hit.owner() == owner ? 1 : 0;
    EXPECT_EQ(extra, 2u);
}

TEST_F(DamageStatusesTest, Status2207RaisesAgainstItsListOnly) {
    auto* bearer = Actor("Bearer");
    auto* listed = Actor("Listed");
    auto* other = Actor("Other");
    ASSERT_TRUE(bearer->TryAddEffect(2207, Timed(0.5f)));  // no list
    EXPECT_FLOAT_EQ(*bearer->OnChangeSkillDamage.Invoke(100, listed), 100);
    bearer->RemoveAllStatus();

    auto* gone = Actor("Gone");
    // The list will hold a pointer whose object is destroyed as well as a plain null. Both must be
    // passed over while the remaining entry keeps working.
    platform::GameObject::Destroy(gone->GetGameObject());
    errors.clear();
    const std::vector<Person*> list{listed, nullptr, gone};
    ASSERT_TRUE(bearer->TryAddEffect(2207, {std::any(0.5f), std::any(1.0f), std::any(list)}));
    EXPECT_EQ(errors.size(), 1u);  // two entries skipped, one line
    EXPECT_FLOAT_EQ(*bearer->OnChangeSkillDamage.Invoke(100, listed), 150);
    EXPECT_FLOAT_EQ(*bearer->OnChangeNormalDamage.Invoke(100, listed), 150);
    EXPECT_FLOAT_EQ(*bearer->OnChangeNormalDamage.Invoke(100, other), 100);
    Steps(35);
    EXPECT_TRUE(bearer->OnChangeSkillDamage.Empty());
    EXPECT_TRUE(bearer->OnChangeNormalDamage.Empty());
}

TEST_F(DamageStatusesTest, TheLastHookDecides) {
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(2201, Timed(0.5f)));
    EXPECT_FLOAT_EQ(*a->OnHurt.Invoke(100, nullptr), 150);
    // Each handler receives the original 100 and the last answer wins: 100 * 2 = 200, where
    // chained handlers would give 300. The order of subscription therefore decides the result.
    const auto later = a->OnHurt.Subscribe([](float damage, Person*) { return damage * 2; });
    EXPECT_FLOAT_EQ(*a->OnHurt.Invoke(100, nullptr), 200);
    a->OnHurt.Unsubscribe(later);
}

}  // namespace
}  // namespace Orvex::Data::Test
