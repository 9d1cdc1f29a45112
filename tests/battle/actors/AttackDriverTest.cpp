// The normal-attack driver: target choice per side, the reach, the target messages, the melee hit
// with its streak, splash and life steal, and the watchdog of a stopped controlled hero.
#include "BattleFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttack.h"
#include "battle/statuses/StatusBase.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using MonsterType = RosterMonster::MonsterType;

class AttackDriver : public BattleFixture {
protected:
    // A fighter with 1000 HP, attack 100, no critical chance, at (x, 0, z), with a driver.
    PersonAttack* Driver(const std::string& name, float x, float z = 0,
                         std::vector<BuffData> extra = {}) {
        std::vector<BuffData> buffs{{105, 1000}, {100, 100}, {102, 1}, {103, 1}};
        buffs.insert(buffs.end(), extra.begin(), extra.end());
        auto* person = Fighter(name, buffs);
        person->GetTransform()->SetPosition({x, 0, z});
        auto* attack = person->GetGameObject()->AddComponent<PersonAttack>();
        attack->Init();
        return attack;
    }
    Person* Monster(const std::string& name, float x, float z = 0,
                    MonsterType type = MonsterType::normal) {
        auto* person = Driver(name, x, z)->AttachPerson();
        person->personAtk()->targetType = PersonAttack::TargetType::player;
        person->personAtk()->StopAttack();
        person->PhysicsRadius = 0.5f;
        roster.CurrentMonsters.push_back({person, type});
        return person;
    }
};

TEST_F(AttackDriver, TargetStaysWhileOutOfRangeAndOnlyChangesAreAnnounced) {
    auto* hero = Driver("Hero", 0);
    auto* far = Monster("Far", 10);
    auto& selects = Record<MessageParamTargetSelect>();
    int freed = 0, selected = 0;
    hero->OnAttackTargetFree.Subscribe([&] { ++freed; });
    hero->OnAttackTargetSelected.Subscribe([&](Person*) { ++selected; });

    Steps(3);
    EXPECT_EQ(hero->TargetPerson(), far);
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(selected, 0);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0].owner, hero->AttachPerson());
    EXPECT_EQ(selects[0].target, far);

    // Reach is AttackDis plus the target's radius, on the ground plane: exactly at it is in.
    far->GetTransform()->SetPosition({2.5f, 7, 0});
    Step();
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(selects.size(), 1u);

    // The last monster gone: one message with no target.
    far->Death(hero->AttachPerson(), Person::DeathReason::Normal);
    Steps(2);
    EXPECT_EQ(hero->TargetPerson(), nullptr);
    ASSERT_EQ(selects.size(), 2u);
    EXPECT_EQ(selects[1].target, nullptr);
}

TEST_F(AttackDriver, TurnsTowardsATargetInReach) {
    auto* hero = Driver("Hero", 0);
    auto* target = Monster("East", 2);
    // Factor 10 × frame time: a third of the remaining turn per frame at 30 fps.
    Step();
    EXPECT_NEAR(hero->GetTransform()->EulerAngles().y, 30, 0.5f);
    Steps(15);
    EXPECT_NEAR(hero->GetTransform()->EulerAngles().y, 90, 0.5f);
    // The target steps round to the north: the facing follows the new direction.
    target->GetTransform()->SetPosition({0, 0, 2});
    Steps(20);
    EXPECT_NEAR(hero->GetTransform()->EulerAngles().y, 0, 0.5f);
    hero->CanTurnWhenTargetSelect = false;
    hero->GetTransform()->SetEulerAngles({0, 0, 0});
    Steps(3);
    EXPECT_NEAR(hero->GetTransform()->EulerAngles().y, 0, 1e-3f);
}

// A fighter long settled on its target still turns back once what carries it turns, or its target
// moves: the same ask of the same local rotation is not the same ask under a turned parent.
TEST_F(AttackDriver, SettledFacingFollowsItsParentAndTarget) {
    auto* carrier = platform::GameObject::Create("Carrier")->GetTransform();
    auto* hero = Driver("Hero", 0);
    hero->GetTransform()->SetParent(carrier);
    auto* target = Monster("East", 2);
    Steps(90);
    ASSERT_NEAR(hero->GetTransform()->EulerAngles().y, 90, 1e-3f);
    carrier->SetEulerAngles({0, 90, 0});
    Step();
    EXPECT_NEAR(hero->GetTransform()->EulerAngles().y, 150, 0.5f);
    Steps(90);
    EXPECT_NEAR(hero->GetTransform()->EulerAngles().y, 90, 1e-3f);
    target->GetTransform()->SetPosition({0, 0, 2});
    Steps(90);
    EXPECT_NEAR(hero->GetTransform()->EulerAngles().y, 0, 1e-3f);
}

TEST_F(AttackDriver, MonsterChoiceOrder) {
    auto* hero = Driver("Hero", 0);
    // Two in range: the first listed wins over the nearer one.
    auto* first = Monster("First", 2);
    auto* nearer = Monster("Nearer", 1);
    EXPECT_EQ(hero->GetTargetMonster(), first);
    // A boss in range beats them.
    auto* boss = Monster("Boss", 1.5f, 0, MonsterType::boss);
    EXPECT_EQ(hero->GetTargetMonster(), boss);

    // None in range: a boss anywhere beats the normal ones.
    roster.CurrentMonsters.clear();
    auto* farBoss = Monster("FarBoss", 30, 0, MonsterType::boss);
    Monster("Near", 5);
    EXPECT_EQ(hero->GetTargetMonster(), farBoss);

    // No boss, none in range: the nearest, or the second nearest past IgnoreTarget; a lone
    // ignored monster is chosen all the same.
    roster.CurrentMonsters.clear();
    auto* a = Monster("A", 6);
    auto* b = Monster("B", 5);
    EXPECT_EQ(hero->GetTargetMonster(), b);
    hero->SetIgnoreTarget(b->GetTransform());
    EXPECT_EQ(hero->GetTargetMonster(), a);
    a->Death(nullptr, Person::DeathReason::Normal);
    EXPECT_EQ(hero->GetTargetMonster(), b);
    (void)nearer;
}

// Out of range with no boss: the first of the nearest in roster order, and past IgnoreTarget the
// first of the nearest others, wherever in the roster it stands.
TEST_F(AttackDriver, NearestMonsterTiesAndRunnerUp) {
    struct Case {
        std::vector<float> at;  // each monster's distance, in roster order
        int ignored;            // -1: none
        int chosen;
    };
    const Case cases[] = {
        {{7, 5, 5}, -1, 1},    // a tie: the first listed
        {{7, 5, 5}, 1, 2},     // the nearest ignored: the other at the same distance
        {{7, 5, 5}, 2, 1},     // an ignored one that is not the nearest changes nothing
        {{6, 8, 5}, 2, 0},     // the runner-up listed before the nearest
        {{5, 9, 6, 6}, 0, 2},  // the runner-up tied: the first of them
    };
    auto* hero = Driver("Hero", 0);
    for (const Case& c : cases) {
        roster.CurrentMonsters.clear();
        std::vector<Person*> monsters;
        for (size_t i = 0; i < c.at.size(); ++i)
            monsters.push_back(Monster("M" + std::to_string(i), c.at[i]));
        hero->SetIgnoreTarget(c.ignored >= 0 ? monsters[c.ignored]->GetTransform() : nullptr);
        EXPECT_EQ(hero->GetTargetMonster(), monsters[c.chosen])
            << "case " << (&c - cases) << ": chose "
            << (hero->GetTargetMonster() ? hero->GetTargetMonster()->GetGameObject()->Name()
                                         : std::string("none"));
    }
}

TEST_F(AttackDriver, MeleeHitStreakSplashAndLifeSteal) {
    // 136 = 0.3: a connect amount of 30 for a main hit of 100; 108 = 0.1 life steal.
    auto* hero = Driver("Hero", 0, 0, {{136, 0.3f}, {108, 0.1f}});
    auto* owner = hero->AttachPerson();
    auto* target = Monster("Target", 1);
    auto* near = Monster("Near", 2);
    auto* alsoNear = Monster("AlsoNear", 1, 2);
    auto* farAway = Monster("FarAway", 20);
    target->OnNormalHurt.Subscribe([](float, Person*) { return 100.0f; });
    float reported = 0;
    hero->OnHitEnemyNormal.Subscribe([&](Person*, float dealt) { reported = dealt; });
    std::vector<int> enabled;
    hero->OnAttackEnable.Subscribe([&](int index) { enabled.push_back(index); });
    owner->SetHP(500);
    Step();
    ASSERT_EQ(hero->TargetPerson(), target);

    hero->AnimMsgEnableDamage(1);
    EXPECT_FLOAT_EQ(target->HP(), 900);
    EXPECT_FLOAT_EQ(near->HP(), 970);
    EXPECT_FLOAT_EQ(alsoNear->HP(), 970);
    EXPECT_FLOAT_EQ(farAway->HP(), 1000);
    EXPECT_FLOAT_EQ(reported, 160);
    EXPECT_FLOAT_EQ(owner->HP(), 516);
    EXPECT_EQ(hero->AttackCount.Value(), 1);
    EXPECT_EQ(enabled, std::vector<int>{1});

    // No critical chance: the streak grows by one per hit; a raw critical turned into a normal
    // hit by the hook still resets it.
    hero->AnimMsgEnableDamage(1);
    hero->AnimMsgEnableDamage(1);
    EXPECT_EQ(hero->UnCritcalCount(), 4);
    owner->PersonAttr()->AllwaysCritcal = true;
    hero->OnCalcCritcal.Subscribe([](Person*, bool) { return false; });
    hero->AnimMsgEnableDamage(1);
    EXPECT_EQ(hero->UnCritcalCount(), 1);

    // A hit message after the target died deals nothing and raises nothing.
    target->Death(owner, Person::DeathReason::Normal);
    const float nearHp = near->HP();
    enabled.clear();
    reported = 0;
    hero->AnimMsgEnableDamage(1);
    EXPECT_FLOAT_EQ(near->HP(), nearHp);
    EXPECT_TRUE(enabled.empty());
    EXPECT_EQ(reported, 0);
}

TEST_F(AttackDriver, EnemyAndAllyListsPerSide) {
    auto* hero = Driver("Hero", 0);
    auto* friendHero = Driver("Friend", 1);
    auto* c1 = Driver("C1", 2)->AttachPerson();
    auto* hidden = Driver("Hidden", 3)->AttachPerson();
    hidden->IsHide = true;
    auto* gone = Driver("Gone", 4)->AttachPerson();
    gone->Death(nullptr, Person::DeathReason::Normal);
    RosterPlayer player, other;
    player.person = hero->AttachPerson();
    player.Supports = {c1, nullptr, hidden, gone};
    other.person = friendHero->AttachPerson();
    roster.AllPlayers = {&player, &other};
    roster.ControllPlayer = &player;
    roster.FriendPlayers = {&other};
    auto* m1 = Monster("M1", 5);
    auto* m2 = Monster("M2", 6);
    m2->Death(nullptr, Person::DeathReason::Normal);

    using List = std::vector<Person*>;
    EXPECT_EQ(hero->GetEnemy(), (List{m1, m2}));  // dead monsters included
    EXPECT_EQ(m1->personAtk()->GetEnemy(), (List{player.person, other.person}));
    m1->personAtk()->targetType = PersonAttack::TargetType::playerAndSupport;
    EXPECT_EQ(m1->personAtk()->GetEnemy(), (List{player.person, c1}));  // hidden and dead left out
    EXPECT_EQ(hero->GetFriends(), (List{player.person, other.person, c1, hidden}));

    // Stop every enemy not casting a skill, and start them again.
    std::vector<std::pair<Person*, std::uint32_t>> added;
    BattleServices::InstallTryAddEffect(
        [&](Person& p, std::uint32_t id, const std::vector<std::any>&) {
            added.emplace_back(&p, id);
            return true;
        });
    m1->isInSkill = true;
    hero->StopAllEnemy();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].first, m2);
    EXPECT_EQ(added[0].second, StatusBase::STOP_STATUS_ID);
    hero->StartAllEnemy();  // none holds a stop status: nothing to remove
}

TEST_F(AttackDriver, FixedTargetWhileAliveAndMagicHitsUseTheSkillValues) {
    // 110 = 50: a skill attack of 50 beside the attack of 100.
    auto* hero = Driver("Hero", 0, 0, {{110, 50}});
    auto* first = Monster("First", 1);
    auto* fixed = Monster("Fixed", 2);
    hero->FixedTargetPerson = fixed;
    Step();
    EXPECT_EQ(hero->TargetPerson(), fixed);

    // Immune to physical hits, the target still takes a magic one, worth the skill value.
    fixed->AddHitLessPhysical(1);
    hero->AnimMsgEnableDamage(1);
    EXPECT_FLOAT_EQ(fixed->HP(), 1000);
    hero->AtkType = Config::AttackType::Magic;
    hero->AnimMsgEnableDamage(1);
    EXPECT_NEAR(fixed->HP(), 950, 2.5f);  // the ±5 % spread

    fixed->Death(nullptr, Person::DeathReason::Normal);
    Step();
    EXPECT_EQ(hero->TargetPerson(), first);
}

TEST_F(AttackDriver, RangedMessageWithoutShooterStillEnables) {
    auto* hero = Driver("Hero", 0);
    Monster("Target", 1);
    Step();
    std::vector<int> enabled;
    hero->OnAttackEnable.Subscribe([&](int index) { enabled.push_back(index); });
    hero->AnimMsgEnableDistantAttack(0);
    EXPECT_EQ(enabled, std::vector<int>{0});
}

TEST_F(AttackDriver, WatchdogRestartsAStoppedControlledHero) {
    auto* hero = Driver("Hero", 0);
    RosterPlayer player;
    player.person = hero->AttachPerson();
    roster.AllPlayers.push_back(&player);
    roster.ControllPlayer = &player;
    int stops = 0;
    hero->OnStopAttack.Subscribe([&] { ++stops; });
    hero->StopAttack();
    hero->StopAttack();
    EXPECT_EQ(stops, 1);

    // The first stopped frame past 3 s since the last check (at 0) restarts it, with the line.
    Steps(89);
    EXPECT_FALSE(hero->IsStartAttack());
    Steps(2);
    EXPECT_TRUE(hero->IsStartAttack());
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(EndsWith(errors.back(), "PersonAttack ErrCheck success,Hero")) << errors.back();

    // A hero casting a skill is left alone.
    hero->StopAttack();
    hero->AttachPerson()->isInSkill = true;
    Steps(100);
    EXPECT_FALSE(hero->IsStartAttack());
}

}  // namespace
}  // namespace Orvex::Data::Test
