// The statuses that strike when they end (stored damage, the growing bomb, the delayed explosion)
// and those that change one attribute while they last: capped reduction, a lowering by magnitude,
// a raise scaled at its start, and reflection that bounces once.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "StatusFixture.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/statuses/Status2910.h"
#include "battle/statuses/Status602.h"

namespace Orvex::Data::Test {
namespace {

// Applies statuses to actors, advances the battle in frames of 1/30 s and reads the outcome from
// HP, buff values and recorded messages. A test passes TryAddEffect an id and a list of std::any
// whose order and exact types depend on that id, then usually steps just past the duration: 31
// steps are 1.03 s for a status of 1 s. The list that Record returns is held by reference and
// keeps filling while the battle runs, so it is asked for before the stretch it watches. Dealt
// then sums one pair of target and attacker out of it.
class DelayedAndAttributeStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        // Holds every id that the tests below hand to TryAddEffect.
        OwnTypeRows({2800, 2900, 2910, 300, 301, 602, 2300, 2500});
    }
    // The damage `from` dealt to `target` so far.
    float Dealt(const std::vector<PersonAttackArgs>& hits, Person* target, Person* from) const {
        float sum = 0;
        // Both ends of the hit must match, so in a mutual exchange the two directions are summed
        // apart: hits of 100 and 50 from B to A give 150 here, while A's 50 on B is left out.
        for (const auto& hit : hits)
            sum += hit.target() == target && hit.owner() == from ? hit.Damage() : 0;
        return sum;
    }
};

// The status stores what its carrier takes during its 1 s and deals the share at the end: (100 +
// 200) * 0.5 = 150. The carrier's 500 of skill defence would shrink that figure if it applied.
TEST_F(DelayedAndAttributeStatusesTest, Status2800DealsItsShareOfWhatWasTakenWithoutDefence) {
    auto* a = Actor("A", {{118, 500}});  // a skill defence the stored hit ignores
    auto* owner = Actor("Owner");
    auto* hitter = Actor("Hitter");
    ASSERT_TRUE(
        a->TryAddEffect(2800, {std::any(0.5f), std::any(1.0f), std::any(owner), std::any(true)}));
    a->TakeRealHurt(100, hitter);
    a->TakeRealHurt(200, hitter);
    // Read after both direct hits, so the drop measured below is the stored hit alone.
    const float hp = a->HP();
    Steps(31);
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_FLOAT_EQ(hp - a->HP(), 150);
    // The stored hit counts as damage taken too: 300 from the hitter plus 150.
    EXPECT_FLOAT_EQ(a->TotalHurt, 450);
    EXPECT_TRUE(a->OnHurt.Empty());
}

// Each melee hit adds 5 to a blast of 100 and ranged hits add nothing: 4 melee and 3 ranged give
// 120, not 135. Twelve melee hits would reach 160 and are held at the most of 150. A most of 0,
// below the starting damage, stops the growth but does not cut the 100 itself.
TEST_F(DelayedAndAttributeStatusesTest, Status2900GrowsWithMeleeHitsUpToItsMost) {
    struct Case {
        float damage, most;
        int melee, ranged;
        float blast;
    };
    for (const Case c :
         {Case{100, 150, 4, 3, 120}, Case{100, 150, 12, 0, 150}, Case{100, 0, 4, 0, 100}}) {
        auto* a = Actor("A", {{105, 100000}});
        auto* owner = Actor("Owner");
        auto* hitter = Actor("Hitter", {{100, 1}});
        ASSERT_TRUE(a->TryAddEffect(
            2900, {std::any(c.damage), std::any(c.most), std::any(1.0f), std::any(owner)}));
        for (int i = 0; i < c.melee; ++i)
            a->TakeDamage(1, hitter, false, false, true);
        for (int i = 0; i < c.ranged; ++i)
            a->TakeDamageDistant(1, hitter, false, false, true);
        // The blast is credited to the owner and the small hits to the hitter, so Dealt with the
        // owner as attacker sees the blast only.
        auto& hits = Record<PersonAttackArgs>();
        Steps(31);
        EXPECT_FLOAT_EQ(Dealt(hits, a, owner), c.blast) << c.melee;
    }
}

// The battle taken down destroys the casters and then the carriers: a status that strikes at its
// end strikes nothing then, and logs no missing caster.
TEST_F(DelayedAndAttributeStatusesTest, StrikesAtTheEndStayQuietWhenTheBattleIsTakenDown) {
    const std::vector<std::pair<std::uint32_t, std::function<std::vector<std::any>(Person*)>>>
        cases{{2800,
               [](Person* owner) {
                   return std::vector<std::any>{std::any(0.5f), std::any(5.0f), std::any(owner),
                                                std::any(true)};
               }},
              {2900, [](Person* owner) {
                   return std::vector<std::any>{std::any(100.0f), std::any(150.0f), std::any(5.0f),
                                                std::any(owner)};
               }}};
    // Both statuses last 5 s and only a few steps are run, so it is the destruction of the carrier
    // that ends them, not their timer.
    for (const auto& [id, params] : cases) {
        SCOPED_TRACE(id);
        auto* carrier = Actor("Carrier");
        auto* owner = Actor("Owner");
        ASSERT_TRUE(carrier->TryAddEffect(id, params(owner)));
        // Gives the damage-storing status something to strike with; with nothing stored, its
        // silence would prove little.
        carrier->TakeRealHurt(10, owner);
        errors.clear();
        // The caster goes first and a step passes before the carrier follows, so the status meets
        // its end with its caster already gone.
        platform::GameObject::Destroy(owner->GetGameObject());
        Steps(1);
        platform::GameObject::Destroy(carrier->GetGameObject());
        Steps(1);
        // The streamed front() is evaluated only when the expectation fails, which means the list
        // has an entry to read.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// A caster that left the fight before its stored hit lands (a supporter taken off, a monster
// gone): the carrier fights on, the status ends and its hit is dropped without an error.
TEST_F(DelayedAndAttributeStatusesTest, AStrikeWhoseCasterLeftTheFightIsDroppedQuietly) {
    for (const std::uint32_t id : {2800u, 2900u}) {
        SCOPED_TRACE(id);
        auto* carrier = Actor("Carrier");
        auto* owner = Actor("Owner");
        const std::vector<std::any> params =
            id == 2800 ? std::vector<std::any>{std::any(0.5f), std::any(5.0f), std::any(owner),
                                               std::any(true)}
                       : std::vector<std::any>{std::any(100.0f), std::any(150.0f), std::any(5.0f),
                                               std::any(owner)};
        ASSERT_TRUE(carrier->TryAddEffect(id, params));
        carrier->TakeRealHurt(10, owner);
        errors.clear();
        platform::GameObject::Destroy(owner->GetGameObject());
        // 200 steps are 6.67 s, so here the timer ends the status on a carrier that is still in
        // the fight.
        Steps(200);  // past the status's 5 s
        EXPECT_EQ(carrier->StatusCount(), 0u);
        EXPECT_TRUE(errors.empty()) << errors.front();
        platform::GameObject::Destroy(carrier->GetGameObject());
        Steps(1);
    }
}

TEST_F(DelayedAndAttributeStatusesTest,
       Status2910ExplodesAfterItsDelayUnlessItEndedOrItsOwnerDied) {
    auto& explosions = Record<MessageParamStatus2910Explode>();
    auto attr = std::make_shared<SkillAttribute>();
    attr->Init(1, 1, nullptr, 80);
    // std::any hands a value back only under the exact type it was stored with, hence the explicit
    // pointer to const and the std::string in place of a literal. The three casts below share the
    // one attribute object.
    const auto params = [&](Person* owner) {
        return std::vector<std::any>{
            std::any(2.0f),  std::any(std::shared_ptr<const SkillAttribute>(attr)),
            std::any(owner), std::any(9u),
            std::any(false), std::any(std::string("Client/Characters/boom")),
            std::any(true)};
    };
    const auto booms = [&] {
        return std::count_if(played.begin(), played.end(), [](const PlayedEffect& p) {
            return p.name == "Client/Characters/boom";
        });
    };
    auto* a = Actor("A");
    auto* owner = Actor("Owner");
    auto& hits = Record<PersonAttackArgs>();
    ASSERT_TRUE(a->TryAddEffect(2910, params(owner)));
    // 59 steps are 1.97 s, just short of the 2 s delay; the two that follow carry it past.
    Steps(59);
    EXPECT_TRUE(hits.empty());
    Steps(2);
    EXPECT_GT(Dealt(hits, a, owner), 0);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0].target, a);
    EXPECT_EQ(booms(), 1);
    EXPECT_EQ(a->StatusCount(), 0u);

    // Its owner dead by then: only the look.
    hits.clear();
    ASSERT_TRUE(a->TryAddEffect(2910, params(owner)));
    owner->SetIsDie(true);
    Steps(61);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(booms(), 2);

    // Ended after 1 s: nothing.
    auto* living = Actor("Living");
    // A new owner is needed because the previous one is dead, which alone would keep the damage
    // away.
    ASSERT_TRUE(a->TryAddEffect(2910, params(living)));
    Steps(30);
    a->RemoveAllStatus();
    Steps(60);
    EXPECT_EQ(Dealt(hits, a, living), 0);
    EXPECT_EQ(booms(), 2);
    // Still the one message of the first explosion: neither the blast with a dead owner nor the
    // status removed early sent another.
    EXPECT_EQ(explosions.size(), 1u);
}

TEST_F(DelayedAndAttributeStatusesTest, AttributeStatusesTakeBackWhatTheyAdded) {
    auto* a = Actor("A");
    a->PersonAttr()->AddBuffValue(120, 0.8f);
    // The cap of 1.0 leaves room for 0.2 of the 0.3, and only that 0.2 is taken back: 1.0 - 0.5 -
    // 0.2 = 0.3. Subtracting the full 0.3 would give 0.2, and restoring the old value would lose
    // the change made meanwhile.
    ASSERT_TRUE(a->TryAddEffect(301, {std::any(0.3f), std::any(1.0f)}));
    EXPECT_NEAR(Buff(a, 120), 1.0f, 1e-6);
    a->PersonAttr()->AddBuffValue(120, -0.5f);  // changed meanwhile
    Steps(31);
    EXPECT_NEAR(Buff(a, 120), 0.3f, 1e-6);

    ASSERT_TRUE(a->TryAddEffect(2500, {std::any(-0.2f), std::any(1.0f)}));
    EXPECT_NEAR(Buff(a, 134), -0.2f, 1e-6);
    Steps(31);
    EXPECT_NEAR(Buff(a, 134), 0, 1e-6);

    // Adds the difference to 0.5, so the sums below hold whatever the actor started with.
    a->PersonAttr()->AddBuffValue(2, 0.5f - a->PersonAttr()->GlobalAttackRation());
    // The raise is 0.3, which is 0.2 * (1 + 0.5), and it is fixed at the start. The later +1 does
    // not enlarge it, so the end leaves 1.8 - 0.3 = 1.5.
    ASSERT_TRUE(a->TryAddEffect(602, {std::any(0.2f), std::any(1.0f)}));
    EXPECT_NEAR(a->PersonAttr()->GlobalAttackRation(), 0.8f, 1e-6);
    a->PersonAttr()->AddBuffValue(2, 1);
    Steps(31);
    EXPECT_NEAR(a->PersonAttr()->GlobalAttackRation(), 1.5f, 1e-6);

    const float attack = Buff(a, 127);
    // Given no duration, so only the explicit removal ends it.
    ASSERT_TRUE(a->TryAddEffect(2300, {std::any(0.25f)}));
    EXPECT_NEAR(Buff(a, 127), attack + 0.25f, 1e-6);
    Steps(100);  // open-ended
    EXPECT_EQ(a->StatusCount(), 1u);
    a->RemoveAllStatus();
    EXPECT_NEAR(Buff(a, 127), attack, 1e-6);
}

TEST_F(DelayedAndAttributeStatusesTest, Status300ReflectsAndTheBounceStopsAtTheFirstGuard) {
    auto* a = Actor("A", {{105, 100000}});
    auto* b = Actor("B", {{105, 100000}});
    auto& hits = Record<PersonAttackArgs>();
    ASSERT_TRUE(a->TryAddEffect(300, {std::any(0.0f), std::any(5.0f), std::any(50.0f)}));
    // Invoking the event directly shows what the handlers make of the damage: 120 comes back
    // whole.
    EXPECT_FLOAT_EQ(*a->OnHurt.Invoke(120, b), 120);  // its own damage unchanged
    EXPECT_FLOAT_EQ(Dealt(hits, b, a), 50);

    hits.clear();
    ASSERT_TRUE(b->TryAddEffect(300, {std::any(0.0f), std::any(5.0f), std::any(50.0f)}));
    // A reflects 50, B reflects 50 of that back, and A's status does not answer again. The
    // reflected amount is 50 for a hit of 100 as it was for 120, so it does not follow the size of
    // the hit.
    a->TakeRealHurt(100, b);
    EXPECT_FLOAT_EQ(Dealt(hits, b, a), 50);
    EXPECT_FLOAT_EQ(Dealt(hits, a, b), 150);  // the hit, then B's reflection of A's
    Steps(160);
    EXPECT_TRUE(a->OnHurt.Empty());
}

}  // namespace
}  // namespace Orvex::Data::Test
