// The trial's monster generator: each room gets the floor entry's monsters for the player's level
// (the rooms at 30, 60 and 100 % of the map their own entries), MonsterSum of them at shuffled
// places, the first drawn-count melee, the rest ranged with one drawn move rule, each room
// stronger by ADD_RATIO_EACH_GENERATE; at most ten rooms a run. No boss.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/modes/IMonsterManager.h"
#include "data/modes/TrialConfigTable.h"

namespace Orvex::Data {

class IMonsterMystery final : public IMonsterManager {
public:
    static constexpr float ADD_RATIO_EACH_GENERATE = 0.1f;
    // The buffs every room's monsters get, each valued rooms generated x ADD_RATIO_EACH_GENERATE.
    static constexpr std::uint32_t ExtraBuffIds[] = {154, 155, 156};

    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room*, platform::Transform*, int) override { return true; }
    void KillMonster(Monster&) override {}
    void Start() override { _generated = 0; }
    void Destroy() override;
    bool WavesLeft() const override;

    // The entry index serving the room after `generated` rooms of a `rooms`-room map: 1, 2 and 3
    // for the rooms that reach 30, 60 and 100 % of the map, else 0.
    static int EntryIndex(int generated, int rooms);
    // The trial entry of the player's code and level; throws the table's errors.
    static const Config::TrialConfigTable::Entry& CurrentEntry();

    // The pool entries of the player's trial entry: every monster's resource, each once.
    static std::vector<std::uint32_t> PreloadIds();

    int Generated() const { return _generated; }
    int MonsterGroupIndex() const { return monsterGroupIndex; }

private:
    std::vector<Room*> GenarateRooms;
    int _generated = 0;
    int monsterGroupIndex = 0;
};

}  // namespace Orvex::Data
