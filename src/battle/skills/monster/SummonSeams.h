// What monster summoning needs of the game modes: the tower's extra monster buffs of a floor (the
// tower's monster generator installs them; asked before, it throws naming itself) and the largest
// pool of one monster kind (5 until the mode installs its own).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Orvex::Data {

class BuffData;

class SummonSeams {
public:
    using TowerExBuffsFn = std::function<std::vector<BuffData>(std::uint32_t floor)>;

    static std::vector<BuffData> GetMonsterExBuffs(std::uint32_t floor);
    static int SpawnNum();

    static void InstallTowerExBuffs(TowerExBuffsFn fn);
    static void InstallSpawnNum(std::function<int()> fn);
    static void Reset();
};

}  // namespace Orvex::Data
