// The hit formulas: defence, the damage products with their floors and the cap written back, the
// splash and spread, the miss test and the streak-based critical on the battle's stream.
#include "BattleFixture.h"

namespace Orvex::Data::Test {
namespace {

using HitFormulas = BattleFixture;

TEST_F(HitFormulas, DefenceAndDamageProducts) {
    auto* target = Attr({{117, 1000}, {137, 0.1f}, {161, 0.2f}}, 10);
    EXPECT_FLOAT_EQ(target->GetDefendAttack(200, 0.25f), 775.0f / (775.0f + 1500000.0f));
    EXPECT_FLOAT_EQ(target->GetDefendSkill(0, 0), 0);
    // Piercing beyond the defence leaves none, not a negative fraction that would raise the hit.
    auto* armoured = Attr({{117, 1000}, {118, 1000}}, 10);
    EXPECT_FLOAT_EQ(armoured->GetDefendAttack(2000, 0), 0);
    EXPECT_FLOAT_EQ(armoured->GetDefendSkill(2000, 0), 0);

    // def 0.5 at level 1: D = 1500.
    auto* t = Attr({{117, 1500}, {124, 0.1f}, {120, 0.95f}});
    int watched = 0;
    t->Buff(120)
        .SkipLatestValueOnSubscribe()
        .Subscribe([&](float) { ++watched; })
        .AddTo(subscriptions);
    EXPECT_FLOAT_EQ(t->CalcDamage(1000, 0, 0.2f, 0), 54);
    EXPECT_FLOAT_EQ(t->BuffValue(120), 0.9f);
    EXPECT_EQ(watched, 1);
    // Ranged uses 123 in place of 124.
    EXPECT_FLOAT_EQ(t->CalcDamageDistant(1000, 0, 0.2f, 0), 60);

    // Products at or below 0 give 1; the spread keeps a magic result within 5 %.
    auto* weak = Attr({{122, 4}});
    EXPECT_FLOAT_EQ(weak->CalcSkillDamage(1, 0, 0, 0), 1);
    auto* spread = platform::GameObject::Create("S")->AddComponent<PersonAttribute>();
    const std::vector<BuffData> buffs{{122, 4}};
    spread->Init(&buffs, Level(1), 0, 0, 0, true, 0, false);
    const float v = spread->CalcSkillDamage(1, 0, 0, 0);
    EXPECT_GE(v, 0.95f);
    EXPECT_LE(v, 1.05f);
    EXPECT_FLOAT_EQ(PersonAttribute::RandomAttackValue(-10), -10);

    auto* attacker = Attr({{136, 0.3f}, {130, 0.5f}, {158, 0.2f}});
    EXPECT_FLOAT_EQ(attacker->CalcConnectDamage(100), 0.3f * 100 * 1.5f * 0.8f);
}

TEST_F(HitFormulas, MissWhenDodgeReachesTheHitRate) {
    auto* dodger = Attr({{119, 1}});
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(dodger->isMiss(1));
    auto* plain = Attr({});
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(plain->isMiss(1));
}

TEST_F(HitFormulas, CriticalChanceGrowsWithTheStreak) {
    // Chance 0.25 lies in the band whose seed is 0.1189: a first draw between seed and 3 × seed is
    // no critical on a streak of 1 and a critical on a streak of 3.
    const float seed = *Config::CriticalTable::Instance()->FindCriticalSeed(0.25f);
    std::int32_t battleSeed = 1;
    while (true) {
        const double r = platform::SystemRandom(battleSeed).NextDouble();
        if (r > seed && r <= 3 * seed)
            break;
        ++battleSeed;
    }
    auto* attacker = Attr({{113, 0.25f}});
    auto* target = Attr({});
    BattleServices::BeginBattle(battleSeed);
    EXPECT_FALSE(attacker->IsCritcal(*target, 1, 0));
    BattleServices::BeginBattle(battleSeed);
    EXPECT_TRUE(attacker->IsCritcal(*target, 3, 0));

    // Always critical, and a chance below every band: no critical and no draw.
    attacker->AllwaysCritcal = true;
    EXPECT_TRUE(attacker->IsCritcal(*target, 0, 0));
    attacker->AllwaysCritcal = false;
    auto* hopeless = Attr({{113, -20}});
    BattleServices::BeginBattle(3);
    EXPECT_FALSE(hopeless->IsCritcalNormal(*target, 100));
    EXPECT_EQ(BattleServices::GameRandomStream().NextDouble(),
              platform::SystemRandom(3).NextDouble());
}

}  // namespace
}  // namespace Orvex::Data::Test
