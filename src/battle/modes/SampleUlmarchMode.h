// The main mode's process and generator for the sample tables and maps, registered under the main
// mode's class names until the game modes register their own. The generator places what a floor's
// stage row (at the player's level) describes: per generation MonsterNum monsters at the spawn
// point's places, shuffled with the battle stream, the first of them (a drawn MonsterGroup count)
// melee with move rule near, the rest ranged with one drawn ranged rule; the boss at a random place.
// It counts kills, keeps the idle battle record the idle manager reports (a cleared group, a death
// of the hero, the boss) and, when the boss dies in the main battle, asks for the next floor.
// The process builds the hero and the start room, keeps the level suppression to the floor's
// recommendation, lets everyone run 1.5 s after the start and respawns a dead hero.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/modes/IGameModePro.h"
#include "battle/modes/IMonsterManager.h"

namespace platform {
class Transform;
}
namespace Orvex::Config {
class OneMonsterProperty;
class OneStage_OneLevelStage;
}  // namespace Orvex::Config
namespace Orvex::Message {
class OneBattleMsg;
}
namespace platform::rx {
class CompositeDisposable;
}

namespace Orvex::Data {

class SampleUlmarchMonsters final : public IMonsterManager {
public:
    SampleUlmarchMonsters();
    ~SampleUlmarchMonsters() override;

    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    void KillMonster(Monster& monster) override;
    // Watches the cleared groups and the hero's deaths until Destroy.
    void Start() override;
    void Destroy() override;

    int group = 0;        // the next group's id, named "<group>-<i>" on its monsters
    int generations = 0;  // groups placed, the boss not counted
    int kills = 0;        // monsters this generator heard of dying

private:
    // Hands the record to the idle manager (when there is one) and starts the next.
    void Record(bool win, int successiveKill);
    Message::OneBattleMsg& Report();

    std::unique_ptr<Message::OneBattleMsg> _report;
    std::unique_ptr<platform::rx::CompositeDisposable> _subs;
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
    void onMonsterDie(Monster&) override;
    void Dispose() override;

    SampleUlmarchMode();
    ~SampleUlmarchMode() override;

    // Registers the pair as "IGameModeProUlmarch" and "IMonsterUlmarch".
    static void Register();

private:
    // The level suppression's reset and its watches: the combat point, the floor, later spawns.
    void InitLevelSuppress();
    std::unique_ptr<platform::rx::CompositeDisposable> _subs;
};

}  // namespace Orvex::Data
