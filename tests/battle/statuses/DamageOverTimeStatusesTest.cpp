// The damage-over-time statuses: when each ticks (at game time, at both time scales), the stacks a
// replacement takes over and whose limit caps them, the sting of normal hits that the actor
// survives, the kind of hit a tick is, the spread to allies within reach, and ticks that stop with their status or actor, also
// after a failed end or a stopped battle host.
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "StatusFixture.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/statuses/AllStatusTable.h"
#include "battle/statuses/Status2403.h"
#include "battle/statuses/Status2404.h"
#include "platform/engine/Time.h"

namespace Orvex::Data::Test {
namespace {

// A child whose first end fails.
class ThrowsOnce final : public StatusBase {
public:
    bool Destroy() override {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("child end failed");
        }
        return StatusBase::Destroy();
    }
    bool thrown = false;
};

class DamageOverTimeStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        std::vector<StatusRowSpec> rows;
        std::int32_t type = 1;
        for (std::uint32_t id : {2401, 2402, 2403, 2404, 2405, 2406, 2407})
            rows.push_back({id, id, type++, 3});
        rows.push_back({9001, 9001, 50, 3, 0, 2405});  // a child of 2405
        StatusRows(rows);
    }
    // The game times at which `from` hit `target`.
    std::vector<float>& HitTimes(Person* target, Person* from) {
        auto times = std::make_shared<std::vector<float>>();
        platform::rx::MessageBroker::Default()
            .Receive<PersonAttackArgs>()
            .Subscribe([=](const PersonAttackArgs& hit) {
                if (hit.target() == target && hit.owner() == from)
                    times->push_back(platform::Time::time());
            })
            .AddTo(subscriptions);
        keep.push_back(times);
        return *times;
    }
    // Steps `seconds` of game time at the current time scale.
    static void GameSeconds(float seconds) {
        const float frame = 1.0f / 30;
        Steps(static_cast<int>(seconds / (frame * platform::Time::timeScale()) + 0.5f), frame);
    }
    static std::vector<std::any> Plain(float damage, float duration, Person* who) {
        return {std::any(damage), std::any(duration), std::any(who), std::any(false)};
    }
};

TEST_F(DamageOverTimeStatusesTest, TicksComeAtTheirGameTimesAtEitherTimeScale) {
    for (const float scale : {1.0f, 0.5f}) {
        platform::Time::SetTimeScale(scale);
        auto* a = Actor("A");
        auto* who = Actor("Who");
        auto& ticks = HitTimes(a, who);
        const float start = platform::Time::time();
        ASSERT_TRUE(a->TryAddEffect(2401, Plain(10, 3.5f, who)));
        GameSeconds(5);
        ASSERT_EQ(ticks.size(), 4u) << scale;  // 0, 1, 2, 3 s
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i] - start, static_cast<float>(i), 0.05f * (i + 1)) << scale;
        EXPECT_EQ(a->StatusCount(), 0u);

        // 2404's first tick comes a second in, 2406's a frame in.
        auto* b = Actor("B");
        auto& stings = HitTimes(b, who);
        const float begin = platform::Time::time();
        ASSERT_TRUE(b->TryAddEffect(
            2404, {std::any(5.0f), std::any(2.5f), std::any(who), std::any(3), std::any(0.0f)}));
        ASSERT_TRUE(b->TryAddEffect(2406, Plain(10, 0.5f, who)));
        EXPECT_TRUE(stings.empty());
        GameSeconds(3);
        ASSERT_EQ(stings.size(), 3u) << scale;  // 2406 once, 2404 at 1 and 2 s
        EXPECT_LT(stings[0] - begin, 0.1f);
        EXPECT_NEAR(stings[1] - begin, 1, 0.1f);
        EXPECT_NEAR(stings[2] - begin, 2, 0.1f);
    }
}

// A tick is a skill hit of the support kind, never critical: the HUD would show every tick as a
// critical hit otherwise.
TEST_F(DamageOverTimeStatusesTest, TicksHitAsSupportSkillHitsThatAreNeverCritical) {
    auto* who = Actor("Who");
    std::vector<std::pair<DamageType, bool>> hits;
    platform::rx::MessageBroker::Default()
        .Receive<PersonAttackArgs>()
        .Subscribe([&](const PersonAttackArgs& hit) {
            if (hit.owner() == who)
                hits.emplace_back(hit.Type(), hit.isAttackBySupport());
        })
        .AddTo(subscriptions);
    for (std::uint32_t id : {2401u, 2406u}) {
        SCOPED_TRACE(id);
        hits.clear();
        ASSERT_TRUE(Actor("A")->TryAddEffect(id, Plain(10, 2.5f, who)));
        GameSeconds(1.5f);
        ASSERT_FALSE(hits.empty());
        for (const auto& [type, bySupport] : hits) {
            EXPECT_EQ(type, DamageType::Skill);
            EXPECT_TRUE(bySupport);
        }
    }
}

// The battle log has a line per hit: attacker, target, kind, amount and whether critical.
TEST_F(DamageOverTimeStatusesTest, EachTickIsAHitLineOfTheBattleLog) {
    BattleEventLog::Begin();
    auto* a = Actor("A");
    auto* who = Actor("Who");
    const float before = a->HP();
    ASSERT_TRUE(a->TryAddEffect(2401, Plain(10, 2.5f, who)));
    GameSeconds(4);
    double logged = 0;
    int lines = 0;
    for (const std::string& line : BattleEventLog::Lines()) {
        std::istringstream in(line);
        std::string frame, time, kind, attacker, target, type;
        double amount = 0, critical = 0;
        in >> frame >> time >> kind >> attacker >> target >> type >> amount >> critical;
        if (kind != "hit")
            continue;
        ++lines;
        EXPECT_EQ(attacker, "Who") << line;
        EXPECT_EQ(target, "A") << line;
        EXPECT_EQ(type, "skill") << line;
        EXPECT_EQ(critical, 0) << line;
        logged += amount;
    }
    BattleEventLog::End();
    EXPECT_EQ(lines, 3);  // at 0, 1 and 2 s
    EXPECT_NEAR(logged, before - a->HP(), 0.01);
}

TEST_F(DamageOverTimeStatusesTest, Status2403TakesOverStacksAndTheTickRhythmUpToItsOwnLimit) {
    auto* a = Actor("A");
    auto* who = Actor("Who");
    const auto stack = [&](std::int32_t max, float duration) {
        return std::vector<std::any>{std::any(10.0f), std::any(duration), std::any(max),
                                     std::any(who)};
    };
    auto& hits = Record<PersonAttackArgs>();
    ASSERT_TRUE(a->TryAddEffect(2403, stack(5, 4)));
    Steps(6);
    ASSERT_TRUE(a->TryAddEffect(2403, stack(5, 4)));
    Steps(6);
    ASSERT_TRUE(a->TryAddEffect(2403, stack(5, 4)));
    ASSERT_EQ(First<Status2403>(a)->count->Value(), 3);
    Steps(6);  // 0.6 s into the first one's rhythm
    ASSERT_TRUE(a->TryAddEffect(2403, stack(3, 2)));
    auto* top = First<Status2403>(a);
    EXPECT_EQ(top->count->Value(), 3);
    EXPECT_EQ(a->StatusCount(), 1u);
    hits.clear();
    Steps(18);  // the old rhythm's tick, 0.5 s on: three stacks
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].Damage(), 30);
    Steps(56);  // the new duration of 2 s ends it
    EXPECT_EQ(a->StatusCount(), 0u);
}

TEST_F(DamageOverTimeStatusesTest, Status2404TakesOverUpToTheReplacedLimitAndStingsSurvivedHits) {
    auto* a = Actor("A");
    auto* who = Actor("Who");
    auto* hitter = Actor("Hitter");
    const auto stack = [&](std::int32_t max, float sting) {
        return std::vector<std::any>{std::any(1.0f), std::any(5.0f), std::any(who), std::any(max),
                                     std::any(sting)};
    };
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(a->TryAddEffect(2404, stack(5, 0)));
    ASSERT_EQ(a->GetStatus<Status2404>()->count->Value(), 5);
    ASSERT_TRUE(a->TryAddEffect(2404, stack(2, 40)));  // 1 + min(4, 5) whatever its own limit
    EXPECT_EQ(a->GetStatus<Status2404>()->count->Value(), 5);

    auto& hits = Record<PersonAttackArgs>();
    a->TakeDamage(100, hitter, false, false, true);
    float sting = 0;
    for (const auto& hit : hits)
        sting += hit.owner() == hitter && hit.Type() == DamageType::Skill ? hit.Damage() : 0;
    EXPECT_FLOAT_EQ(sting, 40);

    // The killing hit costs nothing more.
    hits.clear();
    a->SetHP(10);
    a->TakeDamage(100, hitter, false, false, true);
    ASSERT_TRUE(a->isDie());
    for (const auto& hit : hits)
        EXPECT_NE(hit.Type(), DamageType::Skill);
}

TEST_F(DamageOverTimeStatusesTest, Status2407SpreadsToAlliesWithinReachOnceEach) {
    auto* who = Actor("Who");
    who->personAtk()->targetType = PersonAttack::TargetType::monster;
    auto* a = Actor("A");
    a->PhysicsRadius = 0.5f;
    struct Ally {
        float x;
        bool hit;
    };
    std::vector<std::pair<Person*, bool>> allies;
    roster.CurrentMonsters.push_back({a, RosterMonster::MonsterType::normal});
    for (const Ally ally : {Ally{3.0f, true}, Ally{3.01f, false}}) {  // 2 + 0.5 + 0.5 away
        auto* m = Actor("M");
        m->PhysicsRadius = 0.5f;
        m->GetTransform()->SetPosition({ally.x, 0, 0});
        roster.CurrentMonsters.push_back({m, RosterMonster::MonsterType::normal});
        allies.emplace_back(m, ally.hit);
    }
    auto* dead = Actor("Dead");
    dead->SetIsDie(true);
    roster.CurrentMonsters.push_back({dead, RosterMonster::MonsterType::normal});
    auto& hits = Record<PersonAttackArgs>();
    ASSERT_TRUE(a->TryAddEffect(
        2407, {std::any(10.0f), std::any(1.5f), std::any(who), std::any(true), std::any(2.0f)}));
    std::map<Person*, int> count;
    for (const auto& hit : hits)
        ++count[hit.target()];
    EXPECT_EQ(count[a], 1);
    for (const auto& [ally, hit] : allies)
        EXPECT_EQ(count[ally], hit ? 1 : 0) << ally->GetTransform()->Position().x;
    EXPECT_EQ(count[dead], 0);

    // Its actor dead: no more ticks, the status lasts its time.
    hits.clear();
    a->SetIsDie(true);
    Steps(32);
    EXPECT_TRUE(hits.empty());
}

// A status lives on its carrier, not on its caster: a monster's bleeding goes on ticking, credited
// to it, after the monster has died (as a battle's ticks after their source's death show), and ends
// with the carrier's death. Every kind alike: "while the source lives" (2406, 2407) means while its
// actor exists, which a dead monster still does. Only a caster that leaves the battle (its object
// destroyed) ends the ticks, never with a hit credited to it, and the status still lasts its time.
TEST_F(DamageOverTimeStatusesTest, ATickOutlivesItsCasterAndEndsWithItsCarrier) {
    struct Case {
        std::uint32_t id;
        std::function<std::vector<std::any>(Person*)> param;
    };
    const auto withOwn = [](float own) {
        return [own](Person* who) {
            return std::vector<std::any>{std::any(10.0f), std::any(10.0f), std::any(who),
                                         std::any(false), std::any(own)};
        };
    };
    const Case cases[] = {
        {2401, [](Person* who) { return Plain(10, 10, who); }},
        {2402,
         [](Person* who) {
             return std::vector<std::any>{std::any(10.0f), std::any(who)};
         }},
        {2403,
         [](Person* who) {
             return std::vector<std::any>{std::any(10.0f), std::any(10.0f), std::any(3),
                                          std::any(who)};
         }},
        {2404,
         [](Person* who) {
             return std::vector<std::any>{std::any(5.0f), std::any(10.0f), std::any(who),
                                          std::any(3), std::any(0.0f)};
         }},
        {2405, withOwn(0.2f)},
        {2406, [](Person* who) { return Plain(10, 10, who); }},
        {2407, withOwn(2.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* carrier = Actor("Carrier");
        auto* caster = Actor("Caster");
        auto& ticks = HitTimes(carrier, caster);
        ASSERT_TRUE(carrier->TryAddEffect(c.id, c.param(caster)));
        GameSeconds(1.5f);
        const std::size_t before = ticks.size();
        caster->Death(carrier, Person::DeathReason::Normal);
        GameSeconds(2);
        EXPECT_EQ(carrier->StatusCount(), 1u);
        EXPECT_GE(ticks.size(), before + 2) << "no tick after the caster's death";
        carrier->Death(caster, Person::DeathReason::Skill);
        EXPECT_EQ(carrier->StatusCount(), 0u);
        const std::size_t atDeath = ticks.size();
        GameSeconds(3);
        EXPECT_EQ(ticks.size(), atDeath) << "a tick after the carrier's death";

        // The caster's object destroyed: no more hits on the carrier, the status stays.
        auto* other = Actor("Other");
        auto* leaving = Actor("Leaving");
        ASSERT_TRUE(other->TryAddEffect(c.id, c.param(leaving)));
        GameSeconds(1.5f);
        platform::GameObject::Destroy(leaving->GetGameObject());
        const float hp = other->HP();
        GameSeconds(2);
        EXPECT_EQ(other->HP(), hp) << "a tick after the caster left the battle";
        EXPECT_EQ(other->StatusCount(), 1u);
    }
}

TEST_F(DamageOverTimeStatusesTest, Status2402TicksUntilItsActorDies) {
    auto* a = Actor("A");
    auto* who = Actor("Who");
    auto& ticks = HitTimes(a, who);
    ASSERT_TRUE(a->TryAddEffect(2402, {std::any(10.0f), std::any(who)}));
    Steps(31);
    EXPECT_EQ(ticks.size(), 2u);
    a->Death(who, Person::DeathReason::Skill);
    EXPECT_EQ(a->StatusCount(), 0u);
    Steps(60);
    EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(DamageOverTimeStatusesTest, TicksOnTheRunsHostStopWithTheirStatusOnly) {
    auto* a = Actor("A");
    auto* who = Actor("Who");
    auto& ticks = HitTimes(a, who);
    ASSERT_TRUE(a->TryAddEffect(
        2405, {std::any(10.0f), std::any(10.0f), std::any(who), std::any(false), std::any(0.2f)}));
    EXPECT_NEAR(Buff(a, 138), -0.2f, 1e-6);
    // The battle host's stop-all ends the countdown, not the ticks.
    gameManager.StopAllCoroutines();
    Steps(31);
    EXPECT_EQ(ticks.size(), 2u);

    // An end that fails part-way (its child throws) leaves the status listed with its undo not
    // run; the ticks stop all the same.
    const AllStatusTable::ScopedEntry child(9001, &AllStatusTable::MakeOf<ThrowsOnce>);
    ASSERT_TRUE(a->TryAddEffect(9001, {}));
    EXPECT_FALSE(a->AllStatus().front()->Destroy());
    EXPECT_EQ(a->StatusCount(), 2u);
    EXPECT_EQ(engineErrors.size(), 1u);
    Steps(60);
    EXPECT_EQ(ticks.size(), 2u);

    // An actor destroyed mid-status: no tick reaches it.
    auto* b = Actor("B");
    auto& bTicks = HitTimes(b, who);
    ASSERT_TRUE(b->TryAddEffect(2401, Plain(10, 5, who)));
    platform::GameObject::Destroy(b->GetGameObject());
    Steps(60);
    EXPECT_EQ(bTicks.size(), 1u);

    // A source that is gone ends the ticks: a handled end, logged as no error.
    auto* c = Actor("C");
    auto* gone = Actor("Gone");
    ASSERT_TRUE(c->TryAddEffect(2401, Plain(10, 5, gone)));
    platform::GameObject::Destroy(gone->GetGameObject());
    errors.clear();
    Steps(90);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace Orvex::Data::Test
