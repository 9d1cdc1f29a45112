// Floor 1 of the sample tables on the sample forest map, spawned by a test generator for the sample
// hero: waves follow room after room, door entries wake their room, the boss spawns and dies without
// a next wave, every monster comes back to the pool clean, and one seed gives one event log.
#include <set>

#include "FloorGenerator.h"
#include "MonsterFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttack.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/team/AutoMoveHero.h"

namespace Orvex::Data::Test {
namespace {

class ForestFloorBattle : public MonsterFixture {
protected:
    struct Outcome {
        std::string log;
        int waves = 0;                // wave clears before the boss
        std::set<std::string> rooms;  // rooms waves were spawned in
        bool nextWaveAvoidsLastRoom = true;
        bool sleptUntilTheirDoor = true;
        int doorWakes = 0;
        bool bossDied = false;
        bool nothingAfterTheBoss = false;
        int spawned = 0;  // monsters placed
        int pooled = 0;   // monster objects, reused from the pool
        bool allClean = true;
    };

    Outcome Battle(std::int32_t seed) {
        Outcome out;
        BattleServices::BeginBattle(seed);
        LoadMap("Map_Forest");
        BattleEventLog::Begin();
        Room* start = maps->StartRoom();
        auto* hero = ControlledHero(start->SpawnPosPlayer()->Position(), 1e8f, 1e4f);
        FloorGenerator floor;
        manager->SetIMonster(&floor);
        manager->Init();

        std::set<Monster*> seen;
        platform::rx::CompositeDisposable subscriptions;
        auto& broker = platform::rx::MessageBroker::Default();
        broker.Receive<MessageParamSpawnNewMonsters>()
            .Subscribe([&](const MessageParamSpawnNewMonsters&) {
                Room* room = manager->currentRoom.Get();
                out.rooms.insert(room->Name());
                const bool away = room != manager->PlayerStayRoom.Get();
                for (auto* m : manager->CurrentMonsters()) {
                    seen.insert(m);
                    out.sleptUntilTheirDoor = out.sleptUntilTheirDoor && (!away || m->sleep);
                }
            })
            .AddTo(subscriptions);
        broker.Receive<MessageParamEnterDoor>()
            .Subscribe([&](const MessageParamEnterDoor& e) {
                if (e.room != manager->currentRoom.Get() || manager->CurrentMonsters().empty())
                    return;
                ++out.doorWakes;
                for (auto* m : manager->CurrentMonsters())
                    out.sleptUntilTheirDoor = out.sleptUntilTheirDoor && !m->sleep;
            })
            .AddTo(subscriptions);
        Room* lastBeforeNext = nullptr;
        broker.Receive<MessageParamKillAllMonster>()
            .Subscribe([&](const MessageParamKillAllMonster&) {
                ++out.waves;
                lastBeforeNext = manager->lastRoom.Get();
            })
            .AddTo(subscriptions);
        broker.Receive<MessageParamSpawnNewMonsters>()
            .Subscribe([&](const MessageParamSpawnNewMonsters&) {
                // The wave after a clear goes on along the ring, never back where it came from.
                if (lastBeforeNext != nullptr)
                    out.nextWaveAvoidsLastRoom =
                        out.nextWaveAvoidsLastRoom && manager->currentRoom.Get() != lastBeforeNext;
                lastBeforeNext = nullptr;
            })
            .AddTo(subscriptions);

        manager->GenerateMonsterForStartRoom(start, 1);
        hero->StartRun();
        for (int frame = 0; frame < 30 * 90 && out.waves < 3; ++frame)
            Step();

        // The floor's boss, as the boss fight brings it: the field cleared, then the boss.
        manager->KillAllMonster();
        manager->GenerateMonsterBoss();
        Monster* boss = manager->Boss();
        if (boss != nullptr)
            seen.insert(boss);
        for (int frame = 0; frame < 30 * 60 && !out.bossDied; ++frame) {
            Step();
            out.bossDied =
                boss != nullptr && !flow.monsterDeaths.empty() && flow.monsterDeaths.back() == boss;
        }
        const int generations = floor.monsterGroupIndex;
        Steps(30);
        out.nothingAfterTheBoss =
            floor.monsterGroupIndex == generations && manager->CurrentMonsters().empty();
        for (auto* monster : seen) {
            ++out.pooled;
            out.allClean = out.allClean && BackInPool(*monster);
        }
        out.log = BattleEventLog::Text();
        for (const auto& line : BattleEventLog::Lines())
            out.spawned += line.find(" spawn ") != std::string::npos ? 1 : 0;
        --out.spawned;  // the hero
        BattleEventLog::End();
        manager->SetIMonster(&generator);
        return out;
    }
};

TEST_F(ForestFloorBattle, WavesGoRoomAfterRoomTheBossEndsThemAndOneSeedGivesOneLog) {
    const auto first = Battle(7);
    EXPECT_EQ(first.waves, 3) << first.log;
    EXPECT_GE(first.rooms.size(), 2u) << first.log;
    EXPECT_TRUE(first.nextWaveAvoidsLastRoom) << first.log;
    EXPECT_TRUE(first.sleptUntilTheirDoor) << first.log;
    EXPECT_GE(first.doorWakes, 2) << first.log;
    EXPECT_TRUE(first.bossDied) << first.log;
    EXPECT_TRUE(first.nothingAfterTheBoss) << first.log;
    EXPECT_GE(first.pooled, 4);
    EXPECT_LT(first.pooled, first.spawned);
    EXPECT_TRUE(first.allClean);

    TearDown();
    SetUp();
    const auto again = Battle(7);
    EXPECT_EQ(again.log, first.log);
}

}  // namespace
}  // namespace Orvex::Data::Test
