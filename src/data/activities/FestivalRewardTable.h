// The seven-day carnival: per day its tasks with a description, a target and a reward; the day list
// of day d holds the lists of every key from d upward, in table order.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/RegisterReward.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class FestivalRewardTable final : public ConfigSingleton<FestivalRewardTable, FestivalReward> {
public:
    ORVEX_CONFIG_TABLE(FestivalRewardTable)
    using DayLists = std::vector<const FestivalReward::OneDayFestivalReward*>;

    void Prepare() override;
    // "第{day}日没有七日狂欢配置" for a day without lists.
    const DayLists& GetActivities(std::int32_t day) const;
    // Detail translated, with Param in place of {0}; a placeholder that cannot be filled stays as
    // written.
    std::string GetDescription(const FestivalReward::FestivalEntry& entry) const;

private:
    std::unordered_map<std::int32_t, DayLists> _cachedFestivalReward;
};

}  // namespace Orvex::Config
