// The sample hero of the running local server in a battle on the sample floor: it walks from the
// hero spawn through the door to a sample goblin, kills it, heals and speeds up when the wave is
// cleared, dies to a second, stronger goblin and is revived; the battle's event log is the same for
// one seed on every run. The hero fights alone here; its team's battle is the team's test.
#include <sstream>

#include "SampleCharacterBattle.h"
#include "battle/actors/BattleMessages.h"
#include "battle/team/AutoMoveHero.h"

namespace Orvex::Data::Test {
namespace {

using State = Person::PersonState;

class HeroBattle : public SampleCharacterBattle {
protected:
    HeroBattle() : SampleCharacterBattle("hero-battle") {}

    struct Outcome {
        std::string log;
        bool throughTheDoor = false;  // in the second room before the first kill
        bool heroKilledTheGoblin = false;
        bool spedUp = false;
        bool healed = false;
        bool died = false;
        bool lockedWithFullHp = false;
        bool fightsAgain = false;
    };

    Outcome Battle(std::int32_t seed) {
        auto map = BeginOnFloor(seed);
        Outcome out;

        auto* hero = SpawnHero(*map, false);
        auto* heroObject = hero->GetGameObject();
        const auto spawn = map->FindSpawnPoint("Hero")->position;
        auto* first = Goblin(map->FindSpawnPoint("Monster1")->position);
        hero->StartRun();

        auto& deaths = Record<MessageParamDie>();
        StepUntil(
            [&] {
                out.throughTheDoor = out.throughTheDoor || hero->GetTransform()->Position().z > 6;
                return !deaths.empty();
            },
            30 * 60);
        out.heroKilledTheGoblin =
            deaths.size() == 1 && deaths[0].target == first && deaths[0].owner == hero->person();

        // The goblin falls before it lands a hit: the hero is wounded as a longer fight would leave
        // it, then the monster manager's word comes that the wave is cleared.
        const float maxHp = hero->person()->PersonAttr()->MaxHp;
        hero->person()->SetHP(maxHp / 2);
        platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
        out.spedUp = hero->IsSpeedUp() &&
                     hero->AutoMove()->MoveSpeed.Value() == AutoMoveHero::PLAYER_SPEEDUP_SPEED;
        Steps(46);  // the heal takes 1.5 s and rises in whole units
        out.healed = hero->person()->HP() >= maxHp - 1 && !hero->person()->IsRestoreing();

        auto* second = Goblin(hero->GetTransform()->Position() + platform::Vector3{1.5f, 0, 0});
        second->PersonAttr()->AddBuffValue(100, 100000);
        second->PersonAttr()->AddBuffValue(105, 1e7f);
        out.died = StepUntil([&] { return !flow.deaths.empty(); }, 30 * 60);

        // The battle flow's respawn: the room cleared, the hero back at the spawn, revived, and
        // fighting again after a wait.
        Steps(30);
        second->Death(nullptr, Person::DeathReason::Normal);
        heroObject->GetTransform()->SetPosition(spawn);
        hero->ReSpawn();
        Steps(15);
        out.lockedWithFullHp = hero->person()->state() == State::Lock &&
                               hero->person()->HP() == hero->person()->PersonAttr()->MaxHp &&
                               !hero->person()->isDie();
        hero->RestartWhenSpawned();
        Steps(30);
        out.fightsAgain = hero->person()->state() != State::Lock && !hero->person()->isDie() &&
                          hero->AutoMove()->MoveEnabled();
        out.log = BattleEventLog::Text();
        BattleEventLog::End();
        roster = BattleRoster{};
        return out;
    }
};

TEST_F(HeroBattle, TheSampleHeroFightsThroughTheFloorAndTheLogIsTheSameForASeed) {
    const auto first = Battle(7);
    EXPECT_TRUE(first.throughTheDoor) << first.log;
    EXPECT_TRUE(first.heroKilledTheGoblin) << first.log;
    EXPECT_TRUE(first.spedUp);
    EXPECT_TRUE(first.healed);
    EXPECT_TRUE(first.died) << first.log;
    EXPECT_TRUE(first.lockedWithFullHp);
    EXPECT_TRUE(first.fightsAgain);
    // spawn, the hero's hit and the goblin's death, the wave's end, the goblin's hit and the
    // hero's death, the second goblin's, respawn, then the hero's assister using its support skill
    std::istringstream lines(first.log);
    std::vector<std::string> kinds;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string frame, time, kind;
        words >> frame >> time >> kind;
        kinds.push_back(kind);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"spawn", "hit", "death", "waveclear", "hit", "death",
                                               "death", "respawn", "cast", "skill"}))
        << first.log;
    const auto again = Battle(7);
    EXPECT_EQ(again.log, first.log);
}

}  // namespace
}  // namespace Orvex::Data::Test
