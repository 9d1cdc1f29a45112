// Per tower week, the floor targets with the item and count each pays: the reward of an exact floor,
// and the next target above a floor. Weeks past the table's end reuse its last row.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/TowerReward.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TowerRewardTable final : public ConfigSingleton<TowerRewardTable, TowerReward> {
public:
    ORVEX_CONFIG_TABLE(TowerRewardTable)

    // Indexes every row's targets by Floor; a floor listed twice in a row fails.
    void Prepare() override;

    // The row of week, else the last row in stored order. Week 0 or below throws the invalid-argument
    // error "week should not be <week>"; an empty table throws.
    const OneWeekTowerReward& GetRewardConfig(std::int32_t week) const;

    // The target of exactly floor, or null (also for a row this table did not prepare).
    const TowerRewardTarget* GetReward(const OneWeekTowerReward& row, std::uint32_t floor) const;
    // The first target in list order whose Floor is above currentFloor, or null.
    static const TowerRewardTarget* GetNextReward(const OneWeekTowerReward& row,
                                                  std::uint32_t currentFloor);

private:
    using TargetIndex = std::unordered_map<std::uint32_t, const TowerRewardTarget*>;
    std::unordered_map<const OneWeekTowerReward*, TargetIndex>
        _targets;  // per row: Floor -> target
};

}  // namespace Orvex::Config
