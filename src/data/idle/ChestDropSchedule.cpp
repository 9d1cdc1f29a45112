/*
 * Finds the tier that elapsed hours have reached and reads its Param either as a drop probability
 * or as a chest count.
 */
#include "data/idle/ChestDropSchedule.h"

#include "platform/base/IntMath.h"

namespace Orvex::Config {

const ChestDropInfo* ChestDropSchedule::InfoByTime(const Tiers& tiers, double totalHours) {
    const ChestDropInfo* found = nullptr;
    for (const ChestDropInfo& tier : tiers) {
        // No break on a match, since tiers need not ascend: with Durations 0, 5, 2, both 3 and 6
        // hours end on the tier of 2.
        if (static_cast<double>(tier.duration()) <= totalHours)
            found = &tier;
    }
    return found;
}

bool ChestDropSchedule::Drops(const Tiers& tiers, double totalHours, Data::RandomSource& random) {
    const ChestDropInfo* tier = InfoByTime(tiers, totalHours);
    const double p = tier ? static_cast<double>(tier->param()) : 0.0;
    return random.NextDouble() < p;
}

std::int32_t ChestDropSchedule::DropCount(const Tiers& tiers, double totalHours) {
    const ChestDropInfo* tier = InfoByTime(tiers, totalHours);
    return tier ? platform::IntMath::SaturateToInt32(tier->param()) : 0;
}

}  // namespace Orvex::Config
