/*
 * Keeps one shared set of seams, built on first use, which Call reads through; an empty seam ends
 * in Skipped, which logs its name.
 */
#include "features/gear/equipment/EquipScreenSeams.h"

#include <string>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Equipment {

EquipScreenSeams& EquipScreenSeams::Current() {
    static EquipScreenSeams seams;
    return seams;
}

void EquipScreenSeams::Reset() {
    // Assigning a fresh object empties the seams, Bag's included, in place, so references from
    // Current stay valid.
    Current() = EquipScreenSeams{};
}

void EquipScreenSeams::Skipped(std::string_view name) {
    Flint::FlintLog::Log("equipment screen seam not installed: " + std::string(name),
                         Flint::FlintLogType::UI);
}

ORVEX_SEAM_SLOTS(EquipScreenSeams, EquipScreenSeams::Current(),
                 ("hub", SmithyClick, TabToFunction2), ("shop/market", TabToFashion),
                 ("activityraid", RaidBossViewHolder),
                 ("activities", Bag.TreasureBoxReward, Bag.NewYearDraw),
                 ("guild", Bag.GuildReward));

}  // namespace Orvex::Equipment
