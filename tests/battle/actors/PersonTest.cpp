// The actor: state and HP rules, the damage entry points with their hooks, masks, element restraint
// and death, the death volume, healing and its restriction, and the delivery of battle messages.
#include <cmath>

#include "BattleFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/DeathCollider.h"
#include "battle/actors/HitlessWhenHpLow.h"
#include "battle/actors/PersonAttack.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Colliders.h"

namespace Orvex::Data::Test {
namespace {

using Config::ElementType;

// Drives single actors through their public calls and checks three results together: the returned
// damage, the HP left and the messages published. Most tests make an attacker and a target with
// Sturdy, attach hooks or masks to the target, then hit or heal it. Messages go to lists from the
// fixture's Record, which keep growing, so a test with several phases clears them or counts the
// running total. Timed behaviour is reached only by stepping the engine, with step counts chosen
// to land clearly before or after a deadline.
class PersonTest : public BattleFixture {
protected:
    // 1000 HP, attack 100, no defence.
    Person* Sturdy(const std::string& name, ElementType element = ElementType::None) {
        return Fighter(name, {{105, 1000}, {100, 100}, {102, 1}, {103, 1}}, element);
    }
};

TEST_F(PersonTest, LockHoldsUntilUnlockOrInit) {
    auto* p = Sturdy("A");
    p->SetState(Person::PersonState::Lock);
    // A locked actor ignores SetState without an error; the state simply stays Lock.
    p->SetState(Person::PersonState::Attacking);
    EXPECT_EQ(p->state(), Person::PersonState::Lock);
    p->UnlockState(Person::PersonState::Idle);
    EXPECT_EQ(p->state(), Person::PersonState::Idle);
    p->SetState(Person::PersonState::Lock);
    // Init on an actor in use, with the attribute it already has, also releases the lock and goes
    // back to Idle.
    p->Init(p->PersonAttr(), {}, false, false, false, 1, ElementType::None);
    EXPECT_EQ(p->state(), Person::PersonState::Idle);
}

TEST_F(PersonTest, HpSetterAndMaxHpChanges) {
    auto* p = Sturdy("A");
    int changes = 0;
    p->ReactiveHp.SkipLatestValueOnSubscribe()
        .Subscribe([&](float) { ++changes; })
        .AddTo(subscriptions);
    // The setter clamps to the range from 0 to the maximum, so 5000 becomes 1000 here and -5
    // becomes 0 below.
    p->SetHP(5000);
    EXPECT_FLOAT_EQ(p->HP(), 1000);
    p->SetHP(0);
    // Going from 1000 to 0 did notify, so the count restarts. The next call clamps -5 to the 0
    // already held and must not notify observers.
    changes = 0;
    p->SetHP(-5);
    EXPECT_FLOAT_EQ(p->HP(), 0);
    EXPECT_EQ(changes, 0);

    p->SetHP(700);
    // HP moves by the same amount as the maximum, not in proportion: the maximum gains 200, so 700
    // becomes 900. Scaling would give 840.
    p->PersonAttr()->AddBuffValue(106, 0.2f);  // max 1000 -> 1200
    EXPECT_FLOAT_EQ(p->HP(), 900);
    p->PersonAttr()->AddBuffValue(106, -0.2f);
    p->SetHP(100);
    // The maximum loses 800, which would take 100 to -700. A shrinking maximum stops at 1 HP and
    // so cannot kill.
    p->PersonAttr()->AddBuffValue(106, -0.8f);  // max 1000 -> 200
    EXPECT_FLOAT_EQ(p->HP(), 1);
}

TEST_F(PersonTest, MissMaskMissesWithTheTextAndNoDamageEvent) {
    auto* a = Sturdy("A");
    auto* t = Sturdy("T");
    auto& hits = Record<PersonAttackArgs>();
    auto& infos = Record<MessageParamFloatingInfo>();
    float missed = -1;
    t->OnHurtMiss.Subscribe([&](float d, Person*) { return missed = d; });
    t->AddHitLessNormal(2);
    // A miss returns 0, but the OnHurtMiss hook still gets the 100 that would have been dealt. The
    // -1 set above shows that the hook really ran.
    EXPECT_FLOAT_EQ(t->TakeDamage(100, a, false, false, true), 0);
    EXPECT_FLOAT_EQ(missed, 100);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].type, MessageParamFloatingInfo::InfoType::AttackMiss);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PersonTest, InvulnerabilityByKindAndPiercing) {
    auto* a = Sturdy("A");
    auto* t = Sturdy("T");
    auto& hits = Record<PersonAttackArgs>();
    int hookCalls = 0;
    std::vector<bool> results;
    t->OnNormalHurt.Subscribe([&](float d, Person*) {
        ++hookCalls;
        return d;
    });
    t->OnNormalHurtResult.Subscribe([&](bool dead, float, Person*) { results.push_back(dead); });

    t->AddHitLessPhysical(1);
    // The last argument picks the kind, true for physical and false for magic. Physical
    // invulnerability is announced with its own damage type and ends the hit before the
    // OnNormalHurt hook is asked.
    EXPECT_FLOAT_EQ(t->TakeDamage(100, a, false, false, true), 0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Type(), DamageType::HitlessPyhsical);
    EXPECT_EQ(hookCalls, 0);

    // An attacker holding bit 2 does not pierce bit 1; bit 1 does.
    a->AddAgainstHitLessPhysical(2);
    EXPECT_TRUE(t->IsHitLessPhysical(*a));
    a->AddAgainstHitLessPhysical(1);
    EXPECT_FALSE(t->IsHitLessPhysical(*a));
    EXPECT_GT(t->TakeDamage(100, a, false, false, true), 0);

    hits.clear();
    hookCalls = 0;
    results.clear();
    t->AddHitLessMagic(1);
    // Magic invulnerability takes effect later in the sequence than physical: the hook has already
    // run once, and the result hook is told that the target did not die.
    EXPECT_FLOAT_EQ(t->TakeDamage(100, a, false, false, false), 0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Type(), DamageType::HitlessMagic);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(results, std::vector<bool>{false});

    hits.clear();
    // Connect damage against the same mask also returns 0, but unlike the hit above it publishes
    // nothing.
    EXPECT_FLOAT_EQ(t->TakeConnectDamage(50, a, false, false, false), 0);
    EXPECT_TRUE(hits.empty());

    // Two holders of the full mask: removing one leaves the other.
    t->AddHitLess(1);
    t->AddHitLess(2);
    t->RemoveHitless(1);
    EXPECT_FLOAT_EQ(t->TakeRealHurt(10, a), 0);
    t->RemoveHitless(2);
    // Bit 4 was never added. Removing it must leave the mask at 0, where a toggle would set it to
    // 4.
    t->RemoveHitless(4);
    EXPECT_EQ(t->HitLessMask, 0);
}

TEST_F(PersonTest, ElementRestraint) {
    struct Case {
        ElementType attacker;
        bool attackerMax;
        ElementType target;
        bool targetMax;
        bool disabled;
        float hurt;
        float ratio;
    };
    // Hurt is 100 × (1 + ratio). The side with the advantage sets the size through its own max
    // flag: Fire against Wood gives 0.15, or 0.3 at max, and Wood against a maxed Fire gives -0.3.
    // The rows with Light or Dark use 0.1 and 0.2. The disabling flag is set on the target and
    // cancels even a maxed advantage.
    const Case cases[] = {
        {ElementType::Fire, true, ElementType::Wood, false, false, 130, 0.3f},
        {ElementType::Fire, false, ElementType::Wood, false, false, 115, 0.15f},
        {ElementType::Wood, false, ElementType::Fire, true, false, 70, -0.3f},
        {ElementType::Dark, false, ElementType::Light, false, false, 110, 0.1f},
        {ElementType::Water, false, ElementType::Light, true, false, 80, -0.2f},
        {ElementType::Fire, true, ElementType::Wood, false, true, 100, 0},
        {ElementType::None, false, ElementType::Fire, false, false, 100, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto* a = Sturdy("A" + std::to_string(n), c.attacker);
        // The increment happens here, so the number printed by a failed check below counts the
        // cases from 1.
        auto* t = Sturdy("T" + std::to_string(n++), c.target);
        a->IsElementMax = c.attackerMax;
        t->IsElementMax = c.targetMax;
        t->DisableElementRestrain = c.disabled;
        // Each case gets a new list, so it sees one hit even though the recorders of earlier cases
        // are still subscribed.
        auto& hits = Record<PersonAttackArgs>();
        EXPECT_FLOAT_EQ(t->TakeRealHurt(100, a), c.hurt) << n;
        ASSERT_EQ(hits.size(), 1u) << n;
        EXPECT_FLOAT_EQ(hits[0].ElementRatio(), c.ratio) << n;
    }
}

TEST_F(PersonTest, DyingHookAndRoundingOfAnnouncements) {
    auto* a = Sturdy("A");
    auto* t = Sturdy("T");
    auto& hits = Record<PersonAttackArgs>();
    // Half a point is taken from HP and returned in full, yet it is too small to be announced; the
    // 1.5 below is announced.
    EXPECT_FLOAT_EQ(t->TakeRealHurt(0.5f, a), 0.5f);
    EXPECT_FLOAT_EQ(t->HP(), 999.5f);
    EXPECT_TRUE(hits.empty());
    t->TakeRealHurt(1.5f, a);
    EXPECT_EQ(hits.size(), 1u);

    // The hook's return value replaces the lethal damage. At 998 HP it answers 997, so the hit of
    // 5000 leaves 1 HP and the actor lives.
    t->OnDying.Subscribe([t](float, Person*) { return t->HP() - 1; });
    // Both values are read before the blow because it changes them. TotalHurt must grow by the 997
    // that landed, not by 5000.
    const float before = t->TotalHurt;
    const float left = t->HP();
    t->TakeRealHurt(5000, a);
    EXPECT_FLOAT_EQ(t->HP(), 1);
    EXPECT_FALSE(t->isDie());
    EXPECT_FLOAT_EQ(t->TotalHurt, before + left - 1);
}

TEST_F(PersonTest, HitlessWhenHpLowKeepsTheActorAtOneHp) {
    auto* a = Sturdy("A");
    auto* t = Fighter("T", {{105, 50}});
    t->GetGameObject()->AddComponent<HitlessWhenHpLow>();
    Step();
    t->TakeRealHurt(80, a);
    EXPECT_FLOAT_EQ(t->HP(), 1);
    EXPECT_FALSE(t->isDie());
    // Once held at 1 HP the actor takes no further damage, even from the real-hurt path.
    EXPECT_FLOAT_EQ(t->TakeRealHurt(80, a), 0);
}

TEST_F(PersonTest, ADeadActorDiesOnceAndIsNeverReportedDeadAgain) {
    auto* a = Sturdy("A");
    auto* t = Fighter("T", {{105, 50}});
    auto& deaths = Record<MessageParamDie>();
    t->TakeRealHurt(100, a);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(t->deathReason, Person::DeathReason::RealHurt);
    // Ten rounds of two hits go well past the five-hit limit tested below, so they show that the
    // limit does not fire for an actor that has already died.
    for (int i = 0; i < 10; ++i) {
        bool isDie = false;
        t->TakeSkillDamage(100, a, isDie, false, false, true);
        EXPECT_FALSE(isDie) << i;
        t->TakeRealHurt(100, a);
    }
    EXPECT_EQ(deaths.size(), 1u);
    t->Death(a, Person::DeathReason::Normal);
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(t->deathReason, Person::DeathReason::RealHurt);

    // An actor left alive at 0 HP is declared dead at its fifth further hit.
    auto* stuck = Fighter("S", {{105, 50}});
    // Setting HP to 0 directly does not run the death steps, which leaves the actor at 0 HP but
    // not dead.
    stuck->SetHP(0);
    std::vector<bool> reported;
    for (int i = 0; i < 5; ++i) {
        bool isDie = false;
        stuck->TakeRealSkillDamage(10, a, isDie);
        reported.push_back(isDie);
    }
    EXPECT_EQ(reported, (std::vector<bool>{false, false, false, false, true}));
    // The list covers both actors, so this is one message for T and one for S.
    EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(PersonTest, DeathVolumeSparesACompanionSharingItsPlayersHp) {
    auto* volume = platform::GameObject::Create("Volume");
    volume->AddComponent<platform::BoxCollider>(platform::Vector3{4, 4, 4})->SetIsTrigger(true);
    volume->AddComponent<DeathCollider>();
    auto* player = Sturdy("Player");
    // The player stands far from the volume, so only the companion's link to it can matter, not
    // its own contact.
    player->GetTransform()->SetPosition({50, 0, 0});
    auto make = [&](const std::string& name) {
        auto* object = platform::GameObject::Create(name);
        object->GetTransform()->SetPosition({20, 0, 0});
        object->AddComponent<platform::CharacterController>();
        auto* p = object->AddComponent<Person>();
        const std::vector<BuffData> buffs{{105, 100}};
        p->Init(&buffs, {}, Level(1), 1, 0, 0, 0, 0, ElementType::None, MonsterRacial::None);
        return p;
    };
    auto* shared = make("Shared");
    auto* alone = make("Alone");
    sharingCompanion = shared;
    sharedPlayer = player;
    auto& deaths = Record<MessageParamDie>();
    // Both actors spend a few steps outside the volume before they are moved to its centre, so the
    // contact begins during the second group of steps.
    Steps(3, 0.05f);
    shared->GetTransform()->SetPosition({0, 0, 0});
    alone->GetTransform()->SetPosition({0, 0, 0});
    Steps(3, 0.05f);
    EXPECT_FALSE(shared->isDie());
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].target, alone);
    EXPECT_EQ(deaths[0].owner, nullptr);
    EXPECT_EQ(alone->deathReason, Person::DeathReason::DeathTrig);
    EXPECT_EQ(characterControllers.size(), 2u);
}

TEST_F(PersonTest, InstantHealShowsTheFullAmountAndReportsWhatLanded) {
    auto* healer = Sturdy("H");
    auto* t = Sturdy("T");
    auto& shown = Record<MessageParamAddHp>();
    float reported = 0;
    healer->OnHpRestored.Subscribe([&](Person*, float amount) { reported = amount; });
    t->SetHP(950);
    t->RestoreHp(100, 0, healer);
    // Only 50 of the 100 fit below the maximum. The popup shows the amount asked for, while the
    // healer's hook gets the amount gained.
    EXPECT_FLOAT_EQ(t->HP(), 1000);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].addValue, 100);
    EXPECT_FLOAT_EQ(reported, 50);

    // A companion sharing its player's HP heals the player.
    auto* companion = Sturdy("C");
    companion->GetGameObject()->AddComponent<PersonAttack>()->SetIsSupport(true);
    sharingCompanion = companion;
    sharedPlayer = t;
    t->SetHP(500);
    companion->SetHP(500);
    // A null healer is allowed. The player gains the 300 and the companion's own HP stays at 500.
    companion->RestoreHp(300, 0, nullptr);
    EXPECT_FLOAT_EQ(t->HP(), 800);
    EXPECT_FLOAT_EQ(companion->HP(), 500);
}

TEST_F(PersonTest, HealOverTimeRisesInWholeStepsWithPopups) {
    auto* t = Sturdy("T");
    t->SetHP(500);
    auto& shown = Record<MessageParamAddHp>();
    std::vector<float> hps;
    t->ReactiveHp.SkipLatestValueOnSubscribe()
        .Subscribe([&](float hp) { hps.push_back(hp); })
        .AddTo(subscriptions);
    t->RestoreHp(10, 2, nullptr);
    EXPECT_TRUE(t->IsRestoreing());
    // 80 steps of 0.05 s make 4 s, twice the length of the heal, so it must have finished.
    Steps(80, 0.05f);
    EXPECT_FALSE(t->IsRestoreing());
    for (float hp : hps)
        EXPECT_FLOAT_EQ(hp, std::floor(hp));
    // HP rises only by whole points, so a fraction left at the end may be lost and 509 is accepted
    // as well as 510. The popup total below has the same one-point margin.
    EXPECT_GE(t->HP(), 509);
    EXPECT_LE(t->HP(), 510);
    ASSERT_GE(shown.size(), 2u);
    ASSERT_LE(shown.size(), 3u);
    float total = 0;
    for (const auto& m : shown)
        total += m.addValue;
    EXPECT_NEAR(total, 10, 1);

    // Never above the maximum.
    t->SetHP(995);
    t->RestoreHp(50, 1, nullptr);
    Steps(40, 0.05f);
    EXPECT_FLOAT_EQ(t->HP(), 1000);
}

TEST_F(PersonTest, RestrictionIsReplacedNotExtended) {
    auto* t = Sturdy("T");
    t->SetHP(100);
    t->RestrictRestoreHp(5);
    Steps(40, 0.05f);  // 2 s
    t->RestrictRestoreHp(1);
    // The restriction blocks only this call. Plain RestoreHp, used next, ignores it and heals from
    // 100 to 110.
    t->RestoreHpWithRestricted(10, 0, nullptr);
    EXPECT_FLOAT_EQ(t->HP(), 100);
    t->RestoreHp(10, 0, nullptr);
    EXPECT_FLOAT_EQ(t->HP(), 110);
    // The first restriction still had 3 s to run when the second set 1 s. The checks at 0.9 s and
    // 1.1 s stand on either side of the new deadline; keeping the longer time or adding the two
    // would fail the second check.
    Steps(18, 0.05f);  // 0.9 s
    EXPECT_TRUE(t->IsRestoreHpRestricted());
    Steps(4, 0.05f);
    EXPECT_FALSE(t->IsRestoreHpRestricted());
    t->RestoreHpWithRestricted(10, 0, nullptr);
    EXPECT_FLOAT_EQ(t->HP(), 120);
}

TEST_F(PersonTest, MessagesArriveBeforePublishReturnsAndDieSeesTheActorDead) {
    auto* a = Sturdy("A");
    auto* t = Fighter("T", {{105, 50}});
    bool sawDead = false;
    float hpSeen = -1;
    platform::rx::MessageBroker::Default()
        .Receive<PersonAttackArgs>()
        .Subscribe([&](const PersonAttackArgs& m) { hpSeen = m.target()->HP(); })
        .AddTo(subscriptions);
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamDie>()
        .Subscribe([&](const MessageParamDie& m) { sawDead = m.target->isDie(); })
        .AddTo(subscriptions);
    // HP is written before the message goes out, so the handler reads 50 - 20 = 30 and has already
    // run when the call returns.
    t->TakeRealHurt(20, a);
    EXPECT_FLOAT_EQ(hpSeen, 30);
    // The remaining 30 HP cannot cover 40. The actor must count as dead before the death message
    // is published, since handlers may ask it.
    t->TakeRealHurt(40, a);
    EXPECT_TRUE(sawDead);
}

TEST_F(PersonTest, ReUseClearsHooksAndTheNextInitStartsFresh) {
    auto* a = Sturdy("A");
    auto* t = Sturdy("T");
    // This hook absorbs all damage. If it survived ReUse, the hit of 10 further down would return
    // 0.
    t->OnHurt.Subscribe([](float, Person*) { return 0.0f; });
    t->PersonAttr()->AddBuffForTime(101, 30, 0.5f);
    t->ReUse();
    // A released actor counts as dead until the next Init brings it back with full HP.
    EXPECT_TRUE(t->isDie());
    const std::vector<BuffData> buffs{{105, 1000}};
    t->Init(&buffs, {}, Level(1), 1, 0, 0, 0, 0, ElementType::None, MonsterRacial::None);
    EXPECT_FLOAT_EQ(t->HP(), 1000);
    EXPECT_FLOAT_EQ(t->TakeRealHurt(10, a), 10);
    // 40 s is long enough for a timer left from before ReUse to expire. Its removal would then
    // change a buff that the new Init no longer holds, and the value would not be 0.
    Steps(40, 1.0f);
    EXPECT_FLOAT_EQ(t->PersonAttr()->BuffValue(101), 0);
}

TEST_F(PersonTest, UninstalledServicesNameThemselves) {
    // This removes what SetUp installed, so a call that needs a service throws, and the error text
    // must name the service that was wanted.
    BattleServices::Reset();
    auto* t = Sturdy("T");  // no controller, no skills: nothing needed
    try {
        t->TryAddEffect(1000, {});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("TryAddEffect"), std::string::npos);
    }
    EXPECT_THROW(BattleServices::GameRandomStream(), std::logic_error);
    t->DestroyStatus<StatusBase>();  // none held: nothing happens
    EXPECT_EQ(t->StatusCount(), 0u);
}

}  // namespace
}  // namespace Orvex::Data::Test
