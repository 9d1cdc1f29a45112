// The team passives that react to the fight: the critical boost of each wave, the attack boost
// after a kill of someone the owner hit, the lone-target boosts, the boost against a restrained
// element and the heal from the first attack until all monsters are killed. Each boost returns to
// base when its condition ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SupportSkillFixture.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

class TeamCombatPassives : public SupportSkillFixture {
protected:
    template <class M>
    static void Publish(const M& message) {
        platform::rx::MessageBroker::Default().Publish(message);
    }
    static float Buff(const Person& person, std::uint32_t id) {
        return person.PersonAttr()->BuffValue(id);
    }
    // The owner's target without its driver.
    static void Aim(Person& owner, Person* target) {
        auto* attack = owner.personAtk();
        attack->SetEnabled(false);
        attack->SetTargetPerson(target);
    }
};

TEST_F(TeamCombatPassives, TheWaveBoostComesOnceAWaveAndANewWaveRestartsItsCountdown) {
    Rows({{9070, Row(9070, {{0.3f, 2}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(9070)});
    const float base = Buff(*owner, 113);
    support->inAttack.Invoke(true);
    support->inAttack.Invoke(false);
    support->inAttack.Invoke(true);
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base + 0.3f);  // one boost for the wave
    Steps(15);
    Publish(MessageParamSpawnNewMonsters{});
    Steps(15);
    support->inAttack.Invoke(true);  // 1 s in: the 2 s start again
    Steps(45);
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base + 0.3f);
    Steps(20);
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base);
    support->inAttack.Invoke(true);  // no new wave since
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base);

    // Destroyed while on: taken back once.
    Publish(MessageParamSpawnNewMonsters{});
    support->inAttack.Invoke(true);
    owner->personSkill()->SkillAt(0)->SkillDestroy();
    Steps(90);
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base);
}

TEST_F(TeamCombatPassives, AKillOfAnEnemyTheOwnerHitBoostsItsAttackWhoeverKilled) {
    Rows({{9080, Row(9080, {{0.5f, 2}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(9080)});
    auto* attr = owner->PersonAttr();
    const float partC = attr->AttackValuePartC.Value();
    const float skillPartC = attr->SkillAttackValuePartC.Value();
    auto* hit = Enemy("Hit", {0, 0, 2});
    auto* other = Enemy("Other", {0, 0, 3});
    auto* killer = Ally("Killer");
    owner->personAtk()->OnHitEnemyNormal.Invoke(hit, 5);
    owner->OnHitEnemySkill.Invoke(hit, 5);    // listed once
    Publish(MessageParamDie{nullptr, hit});   // no killer: ignored
    Publish(MessageParamDie{killer, other});  // never hit: ignored
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), partC);

    Publish(MessageParamDie{killer, hit});
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), partC * 1.5f);
    EXPECT_FLOAT_EQ(attr->SkillAttackValuePartC.Value(), skillPartC * 1.5f);
    Publish(MessageParamDie{killer, hit});  // taken off the list by the first death
    Steps(45);
    owner->OnHitEnemySkill.Invoke(other, 5);
    Publish(MessageParamDie{killer, other});  // restarts the 2 s, adds nothing
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), partC * 1.5f);
    Steps(50);
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), partC * 1.5f);
    Steps(15);
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), partC);
    EXPECT_FLOAT_EQ(attr->SkillAttackValuePartC.Value(), skillPartC);
}

TEST_F(TeamCombatPassives, LoneTargetBoostsHoldWhileTheTargetStandsAloneInTheCircle) {
    Rows({{9090, Row(9090, {{0.5f}}, {}, {}, 2)}, {9310, Row(9310, {{0.2f}}, {}, {}, 2)}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(9090), SkillEntry(9310)});
    owner->PersonAttr()->AddBuffValue(201, 4);
    const float base113 = Buff(*owner, 113);
    auto* target = Enemy("Target", {0, 0, 10});
    Aim(*owner, nullptr);
    Steps(31);  // no target: nothing changes
    EXPECT_FLOAT_EQ(Buff(*owner, 201), 4);

    Aim(*owner, target);
    Steps(30);
    EXPECT_FLOAT_EQ(Buff(*owner, 201), 6);  // alone: 4 raised by half
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base113 + 0.2f);
    owner->PersonAttr()->AddBuffValue(201, 10);  // the amount taken back stays 2
    auto* near = Enemy("Near", {1, 0, 10});
    Steps(30);
    EXPECT_FLOAT_EQ(Buff(*owner, 201), 14);
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base113);

    // With buff 201 at 0 the amount is 0.
    owner->PersonAttr()->AddBuffValue(201, -14);
    near->GetTransform()->SetPosition({0, 0, 30});
    Steps(30);
    EXPECT_FLOAT_EQ(Buff(*owner, 201), 0);
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base113 + 0.2f);
    owner->personSkill()->SkillAt(1)->SkillDestroy();
    EXPECT_FLOAT_EQ(Buff(*owner, 113), base113);
}

TEST_F(TeamCombatPassives, TheElementBoostFollowsEachNewTarget) {
    Rows({{9170, Row(9170, {{0.25f}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(9170)});
    owner->SetElement(Config::ElementType::Fire);
    const float base = Buff(*owner, 159);
    auto* wood = Enemy("Wood", {0, 0, 2});
    wood->SetElement(Config::ElementType::Wood);
    auto* plain = Enemy("Plain", {0, 0, 3});
    auto& selected = owner->personAtk()->OnAttackTargetSelected;
    selected.Invoke(wood);
    selected.Invoke(wood);
    EXPECT_FLOAT_EQ(Buff(*owner, 159), base + 0.25f);
    selected.Invoke(plain);
    EXPECT_FLOAT_EQ(Buff(*owner, 159), base);
    selected.Invoke(wood);
    owner->personSkill()->SkillAt(0)->SkillDestroy();
    EXPECT_FLOAT_EQ(Buff(*owner, 159), base);
}

TEST_F(TeamCombatPassives, TheHealRunsFromTheFirstAttackStartUntilAllMonstersAreKilled) {
    auto row = Row(9230, {{0.5f}});
    row.mutable_properties(0)->mutable_skillvalue(0)->set_staticvalue(0, 30);
    Rows({{9230, row}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(9230)});
    SkillAttribute attr;
    attr.Init(0, 0.5f, owner->PersonAttr(), 30);
    const float heal = attr.SkillRestoreHpPhysical;
    ASSERT_GT(heal, 0);
    owner->SetHP(100);
    Steps(45);
    EXPECT_FLOAT_EQ(owner->HP(), 100);  // not before the first attack start

    support->inAttack.Invoke(true);
    Steps(45);  // the first heal at once, the second after 1 s
    EXPECT_NEAR(owner->HP(), 100 + 1.5f * heal, heal * 0.1f);
    support->inAttack.Invoke(false);  // leaving the attack state does not stop it
    support->inAttack.Invoke(true);   // nor does a second start double it
    Steps(30);
    EXPECT_NEAR(owner->HP(), 100 + 2.5f * heal, heal * 0.1f);

    Publish(MessageParamKillAllMonster{});
    Steps(10);
    const float stopped = owner->HP();
    Steps(60);
    EXPECT_NEAR(owner->HP(), stopped, heal * 0.4f);  // the spread of the last heal only
    const float idle = owner->HP();
    Steps(30);
    EXPECT_FLOAT_EQ(owner->HP(), idle);
    support->inAttack.Invoke(true);
    Steps(31);
    EXPECT_GT(owner->HP(), idle);
}

}  // namespace
}  // namespace Orvex::Data::Test
