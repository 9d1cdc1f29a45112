/*
 * Answers each question with a scan of the whole table and keeps no index, so nothing has to be
 * prepared first.
 */
#include "data/social/GuildMissionRewardTable.h"

#include <algorithm>

namespace Orvex::Config {

const OnePeriodMissionReward* GuildMissionRewardTable::GetPeriod(float point) const {
    const OnePeriodMissionReward* reached = nullptr;
    for (const auto& e : Contents()) {
        // Later matches overwrite earlier ones. With keys 20, 50 and 100 in that order, 60 points
        // ends on tier 50 and 10 points gives null.
        if (static_cast<float>(e.key()) <= point)
            reached = &e.value();
    }
    return reached;
}

std::uint32_t GuildMissionRewardTable::HighestNeeded() const {
    std::uint32_t highest = 0;
    for (const auto& e : Contents())
        highest = std::max(highest, e.key());
    return highest;
}

std::uint32_t GuildMissionRewardTable::NeededPoint(const OnePeriodMissionReward& row) const {
    for (const auto& e : Contents()) {
        if (&e.value() == &row)
            return e.key();
    }
    return 0;
}

}  // namespace Orvex::Config
