// The activity battle: one challenge of the current main activity, room after room as its
// configuration lists them (a pack of monsters or a boss each). The boss of the last listed room
// wins once every listed room was generated; a challenge whose last room is a pack, or with more
// rooms than its map, therefore cannot be won (its start logs an error naming it). The hero's death
// loses. The finish is the battle manager's OnActivityFinish.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/modes/IGameModePro.h"
#include "battle/modes/IMonsterManager.h"
#include "battle/modes/ModeProcessRoles.h"

namespace Orvex::Config {
class ActivityRaidInfo;
}

namespace Orvex::Data {

class IGameModeProActivity final : public IGameModePro, public IActivityIndexed {
public:
    static constexpr float START_DELAY = 1.5f;

    void SetActivityIndex(int index) override { ActivityIndex = index; }

    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override;
    void onMonsterDie(Monster&) override {}
    void Dispose() override { ActivityIndex = 0; }

    // The challenge of `index` in the first main activity; null (logged) without one.
    static const Config::ActivityRaidInfo* Challenge(int index);

    int ActivityIndex = 0;
};

class IMonsterActivity final : public IMonsterManager, public IActivityIndexed {
public:
    static constexpr int SPAWN_NUM = 5;

    void SetActivityIndex(int index) override { ActivityIndex = index; }

    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    void KillMonster(Monster& monster) override;
    void Start() override {}
    void Destroy() override;

    int ActivityIndex = 0;
    int monsterGroupIndex = 0;
    std::vector<Room*> GenerateRooms;
};

}  // namespace Orvex::Data
