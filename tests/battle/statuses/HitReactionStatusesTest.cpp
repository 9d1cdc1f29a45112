// The hit-reaction statuses: the damage raise on the enemies present when applied, heals by attack
// value and by damage dealt, the control tried on every fifth hit, and an end that takes its
// raise and handlers back.
#include "StatusFixture.h"
#include "battle/statuses/Status605.h"

namespace Orvex::Data::Test {
namespace {

class HitReactionStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        StatusRows({
            {108, 108, 1, 3},
            {114, 114, 2, 3},
            {604, 604, 3, 3},
            {605, 605, 4, 3},
            // The control of every fifth hit: the freeze class, one per actor.
            {Status605::CONTROL_KEY, 1, 5, 3, 0, 0, 0, ""},
        });
    }
    Person* Monster(const std::string& name) {
        auto* m = Actor(name);
        roster.CurrentMonsters.push_back({m, RosterMonster::MonsterType::normal});
        return m;
    }
    // A hurt hero that hits monsters.
    Person* Hero(std::vector<BuffData> buffs = {}) {
        auto* hero = Actor("Hero", std::move(buffs));
        hero->personAtk()->targetType = PersonAttack::TargetType::monster;
        hero->SetHP(100);
        return hero;
    }
    static void NormalHit(Person* attacker, Person* target, float damage) {
        attacker->personAtk()->OnHitEnemyNormal.Invoke(target, damage);
    }
};

TEST_F(HitReactionStatusesTest, Status108RaisesTheCarriersDamageOnEnemiesListedAtItsStart) {
    auto* first = Monster("First");
    auto* hero = Hero();
    auto* other = Actor("Other");
    ASSERT_TRUE(hero->TryAddEffect(108, {std::any(0.3f), std::any(1.0f)}));
    auto* later = Monster("Later");
    EXPECT_FLOAT_EQ(first->TakeRealHurt(100, hero), 130);
    EXPECT_FLOAT_EQ(first->TakeRealHurt(100, other), 100);
    EXPECT_FLOAT_EQ(later->TakeRealHurt(100, hero), 100);
    Steps(35);
    EXPECT_FLOAT_EQ(first->TakeRealHurt(100, hero), 100);
    EXPECT_TRUE(first->OnHurt.Empty());
}

TEST_F(HitReactionStatusesTest, ACarrierDestroyedTakesItsHandlersOffTheEnemies) {
    auto* enemy = Monster("Enemy");
    auto* hero = Hero();
    ASSERT_TRUE(hero->TryAddEffect(108, {std::any(0.3f), std::any(10.0f)}));
    ASSERT_FALSE(enemy->OnHurt.Empty());
    platform::GameObject::DestroyImmediate(hero->GetGameObject());
    EXPECT_TRUE(enemy->OnHurt.Empty());
    Steps(2);  // the ended status is freed
}

TEST_F(HitReactionStatusesTest, Status604HealsAShareOfTheAttackValueOnEveryNormalHit) {
    auto* hero = Hero({{100, 2000}});
    auto* target = Monster("M");
    ASSERT_FLOAT_EQ(hero->PersonAttr()->AttackValue, 2000);
    ASSERT_TRUE(hero->TryAddEffect(604, {std::any(0.05f), std::any(1.0f)}));
    for (float damage : {1.0f, 500.0f}) {
        const float before = hero->HP();
        NormalHit(hero, target, damage);
        EXPECT_FLOAT_EQ(hero->HP() - before, 100);
    }
    Steps(35);
    const float before = hero->HP();
    NormalHit(hero, target, 10);
    EXPECT_FLOAT_EQ(hero->HP(), before);
}

TEST_F(HitReactionStatusesTest, Status605TriesTheControlOnEveryFifthHitOfOneCount) {
    auto* hero = Hero();
    auto* a = Monster("A");
    auto* b = Monster("B");
    ASSERT_TRUE(hero->TryAddEffect(605, {std::any(2.0f), std::any(10.0f)}));
    for (int i = 0; i < 4; ++i)
        NormalHit(hero, a, 1);
    EXPECT_EQ(a->StatusCount(), 0u);
    NormalHit(hero, b, 1);  // the fifth hit, on another target
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_EQ(Ids(b), (std::vector<std::uint32_t>{1}));

    // A resisted try still counts: with certain resistance nothing is put, and hit 10 is tried.
    a->PersonAttr()->AntiControlRation = 1;
    int resisted = 0;
    a->PersonAttr()->OnTrigAntiControl.Subscribe([&] { ++resisted; });
    for (int i = 0; i < 5; ++i)
        NormalHit(hero, a, 1);
    EXPECT_EQ(resisted, 1);
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_EQ(First<Status605>(hero)->HitCount(), 10);
    a->PersonAttr()->AntiControlRation = 0;
    for (int i = 0; i < 5; ++i)
        NormalHit(hero, a, 1);
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{1}));
}

TEST_F(HitReactionStatusesTest, Status114HealsFromHitsUntilItEndsThenTakesAllBack) {
    auto* hero = Hero({{159, 0.1f}});
    auto* target = Monster("M");
    ASSERT_TRUE(hero->TryAddEffect(114, {std::any(0.2f), std::any(0.5f)}));
    EXPECT_FLOAT_EQ(Buff(hero, 159), 0.3f);
    NormalHit(hero, target, 40);
    EXPECT_FLOAT_EQ(hero->HP(), 120);
    hero->OnHitEnemySkill.Invoke(target, 20);
    EXPECT_FLOAT_EQ(hero->HP(), 130);
    Steps(60);  // no timer
    EXPECT_EQ(hero->StatusCount(), 1u);

    hero->AllStatus()[0]->Destroy();
    EXPECT_FLOAT_EQ(Buff(hero, 159), 0.1f);
    NormalHit(hero, target, 40);
    hero->OnHitEnemySkill.Invoke(target, 20);
    EXPECT_FLOAT_EQ(hero->HP(), 130);
}

}  // namespace
}  // namespace Orvex::Data::Test
