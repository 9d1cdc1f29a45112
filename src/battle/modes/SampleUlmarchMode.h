// The main mode's process and generator for the sample tables and maps, registered under the main
// mode's class names until the game modes register their own. The generator places what a floor's
// stage row (at the player's level) describes: per generation MonsterNum monsters at the spawn
// point's places, shuffled with the battle stream, the first of them (a drawn MonsterGroup count)
// melee with move rule near, the rest ranged with one drawn ranged rule; the boss at a random place.
// The process builds the hero and the start room, lets everyone run 1.5 s after the start, respawns
// a dead hero and moves on to the next floor when the boss dies.
#pragma once

#include <cstdint>

#include "battle/modes/IGameModePro.h"
#include "battle/modes/IMonsterManager.h"

namespace platform {
class Transform;
}
namespace Orvex::Config {
class OneMonsterProperty;
class OneStage_OneLevelStage;
}  // namespace Orvex::Config

namespace Orvex::Data {

class SampleUlmarchMonsters final : public IMonsterManager {
public:
    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    void KillMonster(Monster& monster) override;
    void Start() override { group = 0; }
    void Destroy() override { group = 0; }

    int group = 0;        // the next group's id, named "<group>-<i>" on its monsters
    int generations = 0;  // groups placed, the boss not counted
    int kills = 0;        // monsters this generator heard of dying

private:
    Monster* Place(const Config::OneMonsterProperty& row, platform::Transform& place, int i,
                   int moveRule, bool boss, const Config::OneStage_OneLevelStage& stage);
};

class SampleUlmarchMode final : public IGameModePro {
public:
    static constexpr float RUN_DELAY = 1.5f;

    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override;
    void onMonsterDie(Monster& monster) override;
    void Dispose() override {}

    // Registers the pair as "IGameModeProUlmarch" and "IMonsterUlmarch".
    static void Register();
};

}  // namespace Orvex::Data
