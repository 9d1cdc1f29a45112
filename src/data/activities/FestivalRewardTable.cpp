/*
 * Spreads the carnival rows over day lists once, in Prepare, so that a day lookup is a single map
 * access. The lists point into the table's contents and are valid only while those stay in place.
 */
#include "data/activities/FestivalRewardTable.h"

#include "platform/base/StringFormat.h"

namespace Orvex::Config {

void FestivalRewardTable::Prepare() {
    _cachedFestivalReward.clear();
    for (const auto& e : Contents()) {
        // A row with key 3 joins the lists of days 1, 2 and 3.
        for (std::int32_t day = 1; day <= e.key(); ++day)
            _cachedFestivalReward[day].push_back(&e.value());
    }
}

const FestivalRewardTable::DayLists& FestivalRewardTable::GetActivities(std::int32_t day) const {
    const auto it = _cachedFestivalReward.find(day);
    if (it == _cachedFestivalReward.end())
        ThrowMissing(day, "第", "日没有七日狂欢配置");
    return it->second;
}

std::string FestivalRewardTable::GetDescription(const FestivalReward::FestivalEntry& entry) const {
    return platform::SafeFormat(GetTranslation(entry.detail()), entry.param());
}

}  // namespace Orvex::Config
