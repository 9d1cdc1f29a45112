// A game mode's process as the battle flow drives it: the start phases (each a routine the start
// waits for; `onProgress` may be empty and receives 0..1), the hero's and the monsters' deaths, and
// Dispose, after which the same instance can run another battle. The operations keep the slot order
// of the mode table's processes.
#pragma once

#include <functional>

#include "platform/engine/Routine.h"

namespace Orvex::Data {

class Monster;
class Player;

class IGameModePro {
public:
    using Progress = std::function<void(float)>;

    virtual ~IGameModePro() = default;

    virtual platform::Routine preLoad(Progress onProgress) = 0;
    // Builds the hero and places the first monsters.
    virtual platform::Routine postProc(Progress onProgress, int currentFloor) = 0;
    virtual platform::Routine lastProc(Progress onProgress) = 0;
    virtual platform::Routine BeforeRunProc(Progress onProgress) = 0;
    virtual void onPlayerDie(Player& player) = 0;
    virtual void onMonsterDie(Monster& monster) = 0;
    // Drops the process's subscriptions and objects.
    virtual void Dispose() = 0;
};

}  // namespace Orvex::Data
