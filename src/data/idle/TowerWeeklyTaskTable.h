// Per tower week, the target floors to reach, the ticket mark, the week's rare supporter and extra
// rewards. Weeks after the eighth that the table lacks use week 8's row.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "Configs/DrawProb.pb.h"
#include "Configs/TowerWeeklyTask.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/DrawType.h"

namespace Orvex::Config {

class TowerWeeklyTaskTable final : public ConfigSingleton<TowerWeeklyTaskTable, TowerWeeklyTask> {
public:
    ORVEX_CONFIG_TABLE(TowerWeeklyTaskTable)

    static constexpr std::int32_t MAX_WEEK = 8;

    // The one-good draw reward of a week's rare supporter, with its draw type (RewardType).
    struct SpecialDrawReward {
        DrawRewardConfig Config;  // Id = the supporter, one unit, one step of weight 1
        DrawType RewardType = DrawType::RareSupporter;
    };

    // Builds every row's special draw reward; a rare supporter the supporter table lacks fails with
    // that table's error (the supporter table is loaded if it was not yet).
    void Prepare() override;

    // The row of week; a missing week below 9 throws "没有第<week>周的任务配置", a later one takes week 8's
    // row (the map's key-not-found error when that is missing too).
    const OneWeekTowerTask& GetTask(std::int32_t week) const;

    // How many target floors are at or below floor.
    static std::int32_t GetProgress(const OneWeekTowerTask& row, std::uint32_t floor);
    // The target after the progress at floor; false (and nextTask 0) once every target is reached.
    static bool TryGetNextTask(const OneWeekTowerTask& row, std::uint32_t floor,
                               std::uint32_t& nextTask);
    // The row's prepared special draw reward, or null when it has no rare supporter (or is not one of
    // this table's rows).
    const SpecialDrawReward* SpecialDrawRewardConfig(const OneWeekTowerTask& row) const;

private:
    std::unordered_map<const OneWeekTowerTask*, std::unique_ptr<SpecialDrawReward>>
        _specialDrawRewards;
};

}  // namespace Orvex::Config
