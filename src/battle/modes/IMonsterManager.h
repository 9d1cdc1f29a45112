// A game mode's monster generator as the monster manager drives it: it fills a room at a spawn point
// with the mode's monsters (each prepared through MonsterManager::MonsterInitData, then one
// GeneratePostProc per generation), places the boss, hears of every monster killed, and starts and
// ends with the battle. One instance may serve battle after battle: Destroy drops its state.
// The operations keep the slot order of the mode table's generators.
#pragma once

namespace platform {
class Transform;
}

namespace Orvex::Data {

class Monster;
class Room;

class IMonsterManager {
public:
    virtual ~IMonsterManager() = default;

    // Monsters at the spawn point `spawnTrans` (its children are the places) of `room`; true when
    // some were generated.
    virtual bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) = 0;
    virtual bool GenerateBoss(Room* room, platform::Transform* spawnTrans, int currentFloor) = 0;
    virtual void KillMonster(Monster& monster) = 0;
    virtual void Start() = 0;
    virtual void Destroy() = 0;
    // False once the mode has filled all the rooms it fills: the last monster killed then seeks no
    // next wave (which every room would refuse).
    virtual bool WavesLeft() const { return true; }
};

}  // namespace Orvex::Data
