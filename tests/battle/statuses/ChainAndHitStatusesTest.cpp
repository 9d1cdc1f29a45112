// The statuses that answer the actor's normal hits: the heal also on a miss, the extra hit doubled
// on a critical and its one death, and the chain that jumps in trails to the enemies in reach until
// three chain hits, lands after its status but not after its actor.
#include "StatusFixture.h"
#include "battle/statuses/Status603.h"

namespace Orvex::Data::Test {
namespace {

// Covers statuses 600, 601 and 603, which react to the normal-hit event of the actor that carries
// them. Each test places monsters along the x axis in the roster, fires that event by hand and
// reads the outcome from HP, statuses, played effects or broker messages. Game time moves only
// through Steps, so what happens before a Steps call happens inside the hit itself.
class ChainAndHitStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        OwnTypeRows({600, 601, 603});
    }
    // The x gap between two monsters is their whole distance. The roster entry stays until it is
    // cleared, so a test that builds several scenes must empty the list between them.
    Person* Monster(const std::string& name, float x) {
        auto* m = Actor(name);
        m->GetTransform()->SetPosition({x, 0, 0});
        roster.CurrentMonsters.push_back({m, RosterMonster::MonsterType::normal});
        return m;
    }
    Person* Hero() {
        auto* hero = Actor("Hero");
        hero->personAtk()->targetType = PersonAttack::TargetType::monster;
        return hero;
    }
    // Only the event is raised: the hit itself takes no HP and publishes no PersonAttackArgs.
    // Every recorded hit and HP change that follows is therefore the status's doing.
    static void NormalHit(Person* attacker, Person* target, float damage) {
        attacker->personAtk()->OnHitEnemyNormal.Invoke(target, damage);
    }
    // The skill hits each actor took from `from`, in order.
    std::vector<std::pair<Person*, float>>& ChainHits(Person* from) {
        // The handler and the fixture's keep list share ownership of this vector, so the returned
        // reference stays valid after the method returns.
        auto list = std::make_shared<std::vector<std::pair<Person*, float>>>();
        platform::rx::MessageBroker::Default()
            .Receive<PersonAttackArgs>()
            .Subscribe([=](const PersonAttackArgs& hit) {
                if (hit.owner() == from)
                    list->emplace_back(hit.target(), hit.Damage());
            })
            .AddTo(subscriptions);
        keep.push_back(list);
        return *list;
    }
};

// Two hits heal 50 each, 100 to 200, whether the hit dealt 0 or 300: the heal does not scale with
// the damage.
TEST_F(ChainAndHitStatusesTest, Status600HealsOnEveryNormalHitMissesToo) {
    auto* hero = Hero();
    auto* m = Monster("M", 1);
    hero->SetHP(100);
    ASSERT_TRUE(hero->TryAddEffect(600, {std::any(1.0f), std::any(50.0f)}));
    NormalHit(hero, m, 0);
    NormalHit(hero, m, 300);
    EXPECT_FLOAT_EQ(hero->HP(), 200);
    // 35 frames of 1/30 s are about 1.17 s, past the status's one second, so the next hit must
    // heal nothing.
    Steps(35);
    NormalHit(hero, m, 0);
    EXPECT_FLOAT_EQ(hero->HP(), 200);
}

TEST_F(ChainAndHitStatusesTest, Status601DoublesOnACriticalAndItsKillDiesOnce) {
    auto* hero = Hero();
    auto* m = Monster("M", 1);
    bool critical = true;
    // The flag is captured by reference, so changing the variable below switches later hits
    // between critical and normal without a new subscription.
    hero->personSkill()->OnCalcCritcal.Subscribe(
        [&](Person*, bool, std::uint32_t) { return critical; });
    auto& hits = ChainHits(hero);
    auto& deaths = Record<MessageParamDie>();
    ASSERT_TRUE(
        hero->TryAddEffect(601, {std::any(5.0f), std::any(100.0f), std::any(false), std::any(7u)}));
    NormalHit(hero, m, 10);
    critical = false;
    NormalHit(hero, m, 10);
    ASSERT_EQ(hits.size(), 2u);
    // The extra hit is the status's own 100, doubled to 200 on a critical. The 10 of the normal
    // hit plays no part in it.
    EXPECT_FLOAT_EQ(hits[0].second, 200);
    EXPECT_FLOAT_EQ(hits[1].second, 100);

    // With 50 HP left, the extra hit of 100 kills. The death must be published once, credited to
    // the hero and carry the status's own reason.
    m->SetHP(50);
    NormalHit(hero, m, 10);
    EXPECT_TRUE(m->isDie());
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].owner, hero);
    EXPECT_EQ(m->deathReason, Person::DeathReason::Status601);
}

// A to C is 10 units, too far for one jump, so the chain has to pass through B. From B, C is 5
// away and D 5.5, so the nearer C comes next.
TEST_F(ChainAndHitStatusesTest, Status603JumpsInTrailsToThreeChainHits) {
    auto* hero = Hero();
    auto* a = Monster("A", 0);
    auto* b = Monster("B", 5);
    auto* c = Monster("C", 10);
    auto* d = Monster("D", 10.5f);
    auto& hits = ChainHits(hero);
    ASSERT_TRUE(hero->TryAddEffect(603, {std::any(0.5f), std::any(5.0f)}));
    NormalHit(hero, a, 400);
    // The first chain hit lands on the struck enemy at once, before any frame runs, with 400 * 0.5
    // = 200.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], std::make_pair(a, 200.0f));
    Steps(6);  // 0.2 s of flight
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1], std::make_pair(b, 200.0f));
    Steps(7);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[2], std::make_pair(c, 200.0f));
    Steps(30);
    EXPECT_EQ(hits.size(), 3u);  // D beside C: the count is full
    // Three hits need two trails, because the struck enemy is hit without one.
    std::size_t trails = 0;
    for (const auto& p : played)
        trails += p.name == Status603::TRAIL_EFFECT ? 1 : 0;
    EXPECT_EQ(trails, 2u);

    // A later hit deals its share and jumps no further.
    NormalHit(hero, d, 100);
    Steps(30);
    // The full count stops the jumps but not the share: 100 * 0.5 = 50 on D, and nobody near it is
    // hit.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[3], std::make_pair(d, 50.0f));
}

TEST_F(ChainAndHitStatusesTest, Status603ReachesSixUnitsAndCountsAMiss) {
    struct Case {
        float x;
        std::size_t jumped;
    };
    // The reach includes its limit: a neighbour at 6 is hit, one at 6.01 is not.
    for (const Case c : {Case{6.0f, 1}, Case{6.01f, 0}}) {
        // Monsters of the previous round would otherwise still stand in reach and take jumps.
        roster.CurrentMonsters.clear();
        auto* hero = Hero();
        auto* a = Monster("A", 0);
        Monster("Next", c.x);
        auto& hits = ChainHits(hero);
        ASSERT_TRUE(hero->TryAddEffect(603, {std::any(0.5f), std::any(5.0f)}));
        NormalHit(hero, a, 0);  // a miss chains with 0 before the damage formulas
        Steps(8);
        EXPECT_EQ(hits.size(), 1 + c.jumped) << c.x;
        // A hit of 0 uses up the count like any other: 2 after a jump, 1 without.
        EXPECT_EQ(hero->GetStatus<Status603>()->hitCount(), static_cast<int>(1 + c.jumped));
        hero->RemoveAllStatus();
    }
}

TEST_F(ChainAndHitStatusesTest, Status603TrailLandsAfterItsStatusNotAfterItsActor) {
    for (const bool actorGone : {false, true}) {
        roster.CurrentMonsters.clear();
        auto* hero = Hero();
        auto* a = Monster("A", 0);
        auto* b = Monster("B", 3);
        auto& hits = ChainHits(hero);
        ASSERT_TRUE(hero->TryAddEffect(603, {std::any(0.5f), std::any(5.0f)}));
        NormalHit(hero, a, 100);
        // The trail to B is already in flight here. Ending the status must not call it back, while
        // destroying the hero's object must.
        hero->RemoveAllStatus();
        if (actorGone)
            platform::GameObject::Destroy(hero->GetGameObject());
        Steps(8);
        // With the actor gone, only the immediate hit on A remains.
        ASSERT_EQ(hits.size(), actorGone ? 1u : 2u) << actorGone;
        if (!actorGone) {
            EXPECT_EQ(hits[1].first, b);
        }
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
