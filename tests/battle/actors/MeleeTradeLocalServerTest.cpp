// Monster 101 of the running local server's tables and a hero trade melee hits on a stepped clock
// until the monster dies: one death message, the monster's TotalHurt equal to the published damage,
// the same trace for the same seed and another for another seed.
#include <httplib.h>

#include <sstream>

#include "LocalServerBattle.h"
#include "battle/actors/BattleMessages.h"

namespace Orvex::Data::Test {
namespace {

// Plays a whole fight frame by frame and reduces it to plain values. Trade starts a clean engine,
// broker and battle for a seed, lets both actors strike whenever their attack interval has run
// out, and returns a line of text per strike with the totals. The result holds no pointers to
// actors, so the test can compare runs after a later run has reset the engine.
class MeleeTradeLocalServerTest : public LocalServerBattle {
protected:
    struct Outcome {
        std::string trace;
        int deaths = 0;
        float monsterTotalHurt = 0;
        float publishedOnMonster = 0;
        bool monsterDead = false;
    };

    Outcome Trade(std::int32_t seed) {
        platform::Engine::Instance().Reset();
        platform::rx::MessageBroker::Default().Clear();
        BattleServices::BeginBattle(seed);
        Outcome out;
        auto* monster = platform::GameObject::Create("Goblin")->AddComponent<Person>();
        InitMonster(*monster, 101, Level(1));

        auto* hero = InitHero(platform::GameObject::Create("Hero"));

        auto& hits = Record<PersonAttackArgs>();
        auto& deaths = Record<MessageParamDie>();
        struct Striker {
            Person* self;
            Person* target;
            float wait = 0;
            std::int32_t streak = 1;
        };
        Striker strikers[] = {{hero, monster}, {monster, hero}};
        std::ostringstream trace;
        // 3600 frames of 1/30 s cap the fight at 120 s, so a fight nobody wins ends with
        // monsterDead false instead of hanging.
        for (int frame = 0; frame < 30 * 120 && !monster->isDie() && !hero->isDie(); ++frame) {
            Step();
            for (auto& s : strikers) {
                // The hero comes first in the array, so when its blow kills, the monster does not
                // strike back in that frame.
                if (s.self->isDie() || s.target->isDie())
                    continue;
                s.wait -= platform::Time::deltaTime();
                if (s.wait > 0)
                    continue;
                auto* attr = s.self->PersonAttr();
                // Adding the interval, rather than assigning it, carries the overshoot forward. At
                // speed 1.3 the interval is 0.769 s, and a wait of -0.033 becomes 0.736, so frame
                // rounding does not slow the attack rate.
                s.wait += 1 / attr->AttackSpeed.Value();
                // The critical is decided before the spread because it chooses which attack value
                // is spread. A longer streak raises the chance, and a critical sets it back to 1.
                const bool critical = attr->IsCritcalNormal(*s.target->PersonAttr(), s.streak);
                s.streak = critical ? 1 : s.streak + 1;
                const float value = PersonAttribute::RandomAttackValue(
                    critical ? attr->AttackValueCritcal : attr->AttackValue);
                const float hurt = s.target->TakeDamage(value, s.self, critical, false, true);
                trace << frame << ' ' << s.self->Name() << ' ' << hurt << ' ' << s.target->HP()
                      << (critical ? " crit" : "") << '\n';
            }
        }
        out.trace = trace.str();
        out.deaths = static_cast<int>(deaths.size());
        out.monsterDead = monster->isDie();
        out.monsterTotalHurt = monster->TotalHurt;
        // The list also holds the monster's hits on the hero, which must not count towards the
        // monster's total.
        for (const auto& hit : hits) {
            if (hit.target() == monster)
                out.publishedOnMonster += hit.Damage();
        }
        return out;
    }
};

TEST_F(MeleeTradeLocalServerTest, TheMonsterDiesOnceAndTheSeedFixesTheTrace) {
    const auto first = Trade(7);
    EXPECT_TRUE(first.monsterDead) << first.trace;
    EXPECT_EQ(first.deaths, 1);
    EXPECT_GT(first.monsterTotalHurt, 0);
    EXPECT_FLOAT_EQ(first.monsterTotalHurt, first.publishedOnMonster);

    const auto again = Trade(7);
    EXPECT_EQ(again.trace, first.trace);
    const auto other = Trade(8);
    EXPECT_TRUE(other.monsterDead);
    EXPECT_NE(other.trace, first.trace);
}

}  // namespace
}  // namespace Orvex::Data::Test
