// The rebirth figures the talent layer shows and the server pays by: the floor the tower character
// must stand on to be reborn, the floor it restarts from, and the magic cores a rebirth now brings.
#pragma once

#include <cstdint>

namespace Orvex::Config {

class TowerRebirthSkillTable;
class TowerStageTable;

struct TowerRebirthRules {
    static constexpr std::uint32_t FloorNext = 30;  // floors above the restart floor to climb again

    // The restart floor of the rebirth talent's level plus 30, capped at the top floor; without a
    // row for that level the first row's start floor itself. Throws for an empty rebirth table.
    static std::uint32_t TargetFloor(std::uint32_t rebirthLevel,
                                     const TowerRebirthSkillTable& rebirths,
                                     const TowerStageTable& stages);
    // Floor 1 at level 0, else the level's start floor (throws for a level the table lacks).
    static std::uint32_t RestartFloor(std::uint32_t rebirthLevel,
                                      const TowerRebirthSkillTable& rebirths);
    // The boss rewards of the floors from the table's first floor up to, not including, `floor`,
    // times the magic-core multiple of `floor` (throws for a floor without its row).
    static float RebirthReward(std::uint32_t floor, const TowerStageTable& stages);
};

}  // namespace Orvex::Config
