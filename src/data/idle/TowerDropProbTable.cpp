/*
 * Chooses a tower box's kind by taking a row's weights off a single draw in a fixed order.
 */
#include "data/idle/TowerDropProbTable.h"

#include "data/idle/TowerFloorBand.h"
#include "platform/base/IntMath.h"

namespace Orvex::Config {

using platform::IntMath;

const OneLevelTowerDrop& TowerDropProbTable::GetConfigByFloor(std::uint32_t floor) const {
    return TowerFloorBand::Find(Contents(), floor);
}

TowerBoxType TowerDropProbTable::RandomBoxType(const OneLevelTowerDrop& row, bool includeRune,
                                               Data::RandomSource& random) {
    // Weights add as wrapping 32-bit integers, as the server's do.
    std::int32_t total =
        IntMath::WrapAdd(IntMath::WrapAdd(row.skill(), row.weapon()), row.supporter());
    if (includeRune)
        total = IntMath::WrapAdd(total, row.rune());
    // With weapon 40, skill 30, supporter 20 and rune 10 included, a draw of 75 becomes 35, then
    // 5, which is below 20 and gives Supporter; 90 to 99 pass all three tests and give Rune.
    std::int32_t r = random.Next(total);
    if (r < row.weapon())
        return TowerBoxType::Weapon;
    r = IntMath::WrapSub(r, row.weapon());
    if (r < row.skill())
        return TowerBoxType::Skill;
    r = IntMath::WrapSub(r, row.skill());
    if (r < row.supporter())
        return TowerBoxType::Supporter;
    return TowerBoxType::Rune;
}

}  // namespace Orvex::Config
