// The critical and count-limited statuses and the control statuses: what each raises or stops while
// it lasts, the counts and choices that end them (from inside the event that counts), undo run once,
// and the control flag as a plain switch.
#include "../skills/SkillFixture.h"
#include "StatusFixture.h"
#include "battle/skills/AutoUseSkill.h"
#include "battle/skills/PersonSkill.h"
#include "battle/statuses/Status102.h"
#include "battle/statuses/Status111.h"
#include "battle/statuses/Status2002.h"
#include "battle/team/AutoMoveHero.h"

namespace Orvex::Data::Test {
namespace {

// Covers the statuses that end by a count or a choice (107, 111, 121), the one without a timer
// (102) and the controls (1900 and 2000 to 2003). The tests drive counters, hooks and broker
// messages directly and then check the buffs, flags and drivers that the status changed. Many
// checks sit right after the triggering call, because a status may end inside the very event it
// listens to.
class CountAndControlStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        OwnTypeRows({102, 107, 111, 121, 1900, 2000, 2001, 2002, 2003});
    }
    // The target is null, so this suits only statuses that count the hit without looking at whom
    // it struck.
    static void NormalHit(Person* attacker) {
        attacker->personAtk()->OnHitEnemyNormal.Invoke(nullptr, 1.0f);
    }
    // Raising the counter's value notifies its subscribers. No attack is carried out.
    static void Attack(Person* attacker) {
        auto& count = attacker->personAtk()->AttackCount;
        count.SetValue(count.Value() + 1);
    }
};

// The actor starts with 0.1 and 0.5, so the raises give 0.3 and 0.8, and the undo must return to
// those bases and not to zero.
TEST_F(CountAndControlStatusesTest, Status102HoldsUntilDestroyedAndTakesBackOnce) {
    auto* a = Actor("A", {{113, 0.1f}, {116, 0.5f}});
    ASSERT_TRUE(a->TryAddEffect(102, {std::any(0.2f), std::any(0.3f)}));
    Steps(90);  // no timer
    EXPECT_FLOAT_EQ(Buff(a, 113), 0.3f);
    EXPECT_FLOAT_EQ(Buff(a, 116), 0.8f);
    // This copy of the list's pointer keeps the status alive after it has ended, so it can be
    // called again.
    auto keep = a->AllStatus()[0];
    EXPECT_TRUE(keep->Destroy());
    EXPECT_FALSE(keep->Destroy());
    // A second undo would leave -0.1 and 0.2 in place of 0.1 and 0.5.
    static_cast<Status102*>(keep.get())->RemoveEffect();
    EXPECT_FLOAT_EQ(Buff(a, 113), 0.1f);
    EXPECT_FLOAT_EQ(Buff(a, 116), 0.5f);
}

TEST_F(CountAndControlStatusesTest, Status107EndsOnceTheCounterPassesItsStartByTheCount) {
    auto* a = Actor("A");
    // Starting from 10 shows that the count is relative: with a count of 3 the status still holds
    // at 13 and ends at 14.
    a->personAtk()->AttackCount.SetValue(10);
    ASSERT_TRUE(a->TryAddEffect(107, {std::any(0.2f), std::any(0.3f), std::any(3)}));
    // A handler after the status's still sees the value that ends it.
    std::vector<std::int32_t> seen;
    a->personAtk()
        ->AttackCount.Subscribe([&](std::int32_t v) { seen.push_back(v); })
        .AddTo(subscriptions);
    for (int i = 0; i < 3; ++i)
        Attack(a);
    EXPECT_EQ(a->StatusCount(), 1u);  // 13
    EXPECT_FLOAT_EQ(Buff(a, 113), 0.2f);
    Attack(a);  // 14
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_NEAR(Buff(a, 113), 0, 1e-6);
    EXPECT_EQ(seen.back(), 14);
    // One more attack after the end must not undo again, which would take 116 down to -0.3.
    Attack(a);
    EXPECT_NEAR(Buff(a, 116), 0, 1e-6);

    auto* bare = Fighter("Bare", {{105, 100}});
    // A refused add must leave no raise behind, so 113 stays at 0.
    EXPECT_FALSE(bare->TryAddEffect(107, {std::any(0.2f), std::any(0.3f), std::any(3)}));
    EXPECT_FLOAT_EQ(Buff(bare, 113), 0);
}

// The first skill id asked about becomes the chosen one. The icon is hidden at that moment, but
// the status stays until the same actor finishes that same skill.
TEST_F(CountAndControlStatusesTest, Status111MakesTheFirstDecidedSkillCriticalUntilItFinishes) {
    auto& shows = Record<MessageParamShowStatus>();
    auto* a = Actor("A");
    auto& crit = a->personSkill()->OnCalcCritcal;
    ASSERT_TRUE(a->TryAddEffect(111, {std::any(5.0f)}));
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_TRUE(shows[0].data.isBuff);
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamSkillEffectFinish{a, 7});  // before any decision: kept
    EXPECT_EQ(a->StatusCount(), 1u);
    EXPECT_EQ(crit.Invoke(nullptr, false, 7), true);
    EXPECT_EQ(shows.size(), 2u);  // the icon goes at the choice
    EXPECT_FALSE(shows.back().isShow);
    EXPECT_EQ(crit.Invoke(nullptr, false, 8), false);  // another skill keeps its draw
    EXPECT_EQ(crit.Invoke(nullptr, false, 7), true);
    // The skill id matches but the actor does not, so the status must stay.
    broker.Publish(MessageParamSkillEffectFinish{Actor("B"), 7});
    EXPECT_EQ(a->StatusCount(), 1u);
    broker.Publish(MessageParamSkillEffectFinish{a, 7});
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_TRUE(crit.Empty());

    // No skill at all: it ends by time, its icon shown until then.
    ASSERT_TRUE(a->TryAddEffect(111, {std::any(1.0f)}));
    // 25 frames are about 0.83 s of the one second, which leaves roughly 0.17 of the time.
    Steps(25);
    EXPECT_EQ(a->StatusCount(), 1u);
    EXPECT_TRUE(a->AllStatus()[0]->IsShowOnUI());
    EXPECT_LT(First<Status111>(a)->restTimePer()->Value(), 0.3f);
    Steps(10);
    EXPECT_EQ(a->StatusCount(), 0u);
}

TEST_F(CountAndControlStatusesTest, Status121RaisesForItsHitsWithAutomaticUseOff) {
    auto* a = Actor("A", {{102, 2.0f}});
    a->personSkill()->AutoUseSkills();
    auto* autoUse = a->personSkill()->AutoUse();
    // The switch is read through this pointer for the rest of the test, so a null must stop the
    // test here.
    ASSERT_NE(autoUse, nullptr);
    ASSERT_TRUE(a->TryAddEffect(121, {std::any(0.25f), std::any(1), std::any(5.0f)}));
    // A handler after the status's on the hit that ends it still runs.
    int otherHits = 0;
    a->personAtk()->OnHitEnemyNormal.Subscribe([&](Person*, float) { ++otherHits; });
    // The raise is a share of the current value: 2.0 * 0.25 = 0.5, giving 2.5 and not 2.25.
    EXPECT_FLOAT_EQ(Buff(a, 102), 2.5f);
    EXPECT_FALSE(autoUse->CanUse);
    NormalHit(a);
    EXPECT_EQ(otherHits, 1);
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_FLOAT_EQ(Buff(a, 102), 2.0f);
    EXPECT_TRUE(autoUse->CanUse);

    // Three hits are allowed and none is made, so only the one-second limit can end it. Both ways
    // of ending must restore the buff and automatic use.
    ASSERT_TRUE(a->TryAddEffect(121, {std::any(0.25f), std::any(3), std::any(1.0f)}));
    EXPECT_FALSE(autoUse->CanUse);
    Steps(35);  // by time
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_TRUE(autoUse->CanUse);
    EXPECT_FLOAT_EQ(Buff(a, 102), 2.0f);
}

// IsControlled is one switch and not a count of running controls, so whichever control ends first
// clears it for all.
TEST_F(CountAndControlStatusesTest, ControlsSetTheFlagAndTheFirstEndClearsIt) {
    auto* a = Actor("A");
    // The attack driver must be running first, or the checks below could not tell a control that
    // stops it from one that leaves it alone.
    a->personAtk()->StartAttack(0);
    ASSERT_TRUE(a->TryAddEffect(1900, {std::any(1.0f)}));
    EXPECT_TRUE(a->IsControlled);
    EXPECT_TRUE(a->personAtk()->IsStartAttack());  // 1900 leaves the driver on
    ASSERT_TRUE(a->TryAddEffect(2000, {std::any(2.0f)}));
    EXPECT_FALSE(a->personAtk()->IsStartAttack());
    Steps(35);  // 1900 ends first and frees the actor although the stun lasts
    EXPECT_EQ(a->StatusCount(), 1u);
    EXPECT_FALSE(a->IsControlled);
    // 65 frames in all, about 2.17 s, carry the stun past its two seconds.
    Steps(30);
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_TRUE(a->personAtk()->IsStartAttack());  // attacks again after the stun

    // No control switches movement back on.
    auto* mover = a->GetGameObject()->AddComponent<AutoMoveHero>();
    mover->ActiveMove(true);
    ASSERT_TRUE(a->TryAddEffect(2000, {std::any(1.0f)}));
    EXPECT_FALSE(mover->MoveEnabled());
    Steps(35);
    // The stun has ended, yet movement stays off until someone calls ActiveMove(true) again.
    EXPECT_FALSE(mover->MoveEnabled());

    // Dead at the end: no attack.
    for (std::uint32_t key : {2000u, 2001u, 2002u, 2003u}) {
        auto* b = Actor("B");
        ASSERT_TRUE(b->TryAddEffect(key, {std::any(1.0f)})) << key;
        EXPECT_TRUE(b->IsControlled) << key;
        // The actor dies while controlled. The end must still clear the flag but must not start
        // the attack of a dead actor.
        b->SetIsDie(true);
        Steps(35);
        EXPECT_FALSE(b->IsControlled) << key;
        EXPECT_FALSE(b->personAtk()->IsStartAttack()) << key;
    }
}

TEST_F(CountAndControlStatusesTest, TheStunBreaksACastAndTheActorAttacksAfter) {
    const auto registered = TestSkillFor({9601});
    Config::Skill table;
    auto* entry = table.add_contents();
    entry->set_key(9601);
    *entry->mutable_value() = SkillRow(9601);
    tables.Load<Config::SkillTable>(table);
    auto list = std::make_shared<SkillList>();
    list->Add(SkillEntry(9601));
    const std::vector<BuffData> buffs{{105, 1000}, {100, 10}, {102, 1}, {103, 1}};
    auto* caster = platform::GameObject::Create("Caster")->AddComponent<Person>();
    caster->GetGameObject()->AddComponent<PersonAttack>();
    // The skill list goes in through Init, which puts 9601 at index 0, the slot used and looked up
    // below.
    caster->Init(&buffs, list, Level(1), 1, 0, 0, 0, 0, Config::ElementType::None,
                 MonsterRacial::None);
    ASSERT_TRUE(caster->TryUseSkill(0));
    // The running cast is marked breakable before the stun arrives, and the stun then breaks it
    // inside TryAddEffect.
    dynamic_cast<TestSkill*>(caster->personSkill()->SkillAt(0))->breakable = true;
    ASSERT_TRUE(caster->isInSkill);
    ASSERT_TRUE(caster->TryAddEffect(2000, {std::any(1.0f)}));
    EXPECT_FALSE(caster->isInSkill);
    EXPECT_FALSE(caster->TryUseSkill(0));  // controlled
    Steps(35);
    EXPECT_FALSE(caster->IsControlled);
    // The test never calls StartAttack itself.
    EXPECT_TRUE(caster->personAtk()->IsStartAttack());
}

TEST_F(CountAndControlStatusesTest, Status2002TellsItsCallbackTheActor) {
    auto* a = Actor("A");
    std::vector<Person*> told;
    // The variable has the exact Callback type because std::any matches types exactly: a lambda
    // passed directly would be stored under its own closure type and not be found as a Callback.
    const Status2002::Callback callback = [&](const std::any& o) {
        told.push_back(std::any_cast<Person*>(o));
    };
    ASSERT_TRUE(a->TryAddEffect(2002, {std::any(1.0f), std::any(callback)}));
    // An empty std::any counts as no callback, so this status is accepted and adds nothing to the
    // list.
    ASSERT_TRUE(a->TryAddEffect(2003, {std::any(1.0f), std::any()}));  // none
    Steps(35);
    EXPECT_EQ(told, (std::vector<Person*>{a}));
    EXPECT_EQ(a->StatusCount(), 0u);

    // A callback of another type is refused with one error and changes nothing.
    errors.clear();
    EXPECT_FALSE(a->TryAddEffect(2002, {std::any(1.0f), std::any(3)}));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(a->IsControlled);
}

}  // namespace
}  // namespace Orvex::Data::Test
