// The sample hero duels the sample melee goblin, then the sample archer, headless on the sample
// battle floor with the running local server's tables: every hit comes from the animators (state
// behaviours, clip events, arrows in the fixed steps), each fight ends in one death message, and the
// same seed gives the same death frame and HP trace.
#include <sstream>

#include "LocalServerBattle.h"
#include "battle/actors/BattleMessages.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

class SampleDuel : public LocalServerBattle {
protected:
    struct Outcome {
        std::string trace;
        int deaths = 0;
        int deathFrame = -1;
        bool monsterDead = false;
        int heroHits = 0;
    };

    Outcome Duel(const char* monsterPath, std::int32_t seed) {
        const auto [hero, monster] = StartSampleDuel(monsterPath, seed);
        auto& hits = Record<PersonAttackArgs>();
        auto& deaths = Record<MessageParamDie>();
        Outcome out;
        std::ostringstream trace;
        std::size_t seen = 0;
        for (int frame = 1; frame <= 30 * 600 && deaths.empty(); ++frame) {
            Step();
            for (; seen < hits.size(); ++seen) {
                const auto& hit = hits[seen];
                trace << frame << ' ' << hit.owner()->Name() << ' ' << hit.Damage() << ' '
                      << hit.target()->HP() << '\n';
                if (hit.owner() == hero)
                    ++out.heroHits;
            }
            if (!deaths.empty())
                out.deathFrame = frame;
        }
        Steps(30);  // nothing dies twice
        out.trace = trace.str();
        out.deaths = static_cast<int>(deaths.size());
        out.monsterDead = monster->isDie();
        roster = BattleRoster{};
        return out;
    }
};

TEST_F(SampleDuel, TheHeroBeatsTheMeleeThenTheArcherTheSameWayForASeed) {
    for (const char* path : {"Client/Monsters/Goblin_Melee", "Client/Monsters/Goblin_Archer"}) {
        const auto first = Duel(path, 7);
        EXPECT_TRUE(first.monsterDead) << path << '\n' << first.trace;
        EXPECT_NE(first.trace.find(path + std::string_view(path).rfind('/') + 1), std::string::npos)
            << path << " never hit:\n"
            << first.trace;
        EXPECT_EQ(first.deaths, 1) << path;
        EXPECT_GT(first.heroHits, 1) << path;
        const auto again = Duel(path, 7);
        EXPECT_EQ(again.deathFrame, first.deathFrame) << path;
        EXPECT_EQ(again.trace, first.trace) << path;
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
