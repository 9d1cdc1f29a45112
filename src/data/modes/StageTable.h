// The floors of the main mode: per floor its map, the kills that open the floor boss and one level
// entry per promotion level. Rows are found by their Floor, not by their key.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Configs/Stage.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class StageTable final : public ConfigSingleton<StageTable, Stage> {
public:
    ORVEX_CONFIG_TABLE(StageTable)
    static constexpr std::string_view kTableName = "Stage";

    // Indexes the rows by Floor; a Floor met twice fails.
    void Prepare() override;

    // The row whose Floor is floor; "找不到第<floor>楼的配置" for any other floor.
    const OneStage& GetStageByFloor(std::int32_t floor) const;
    // SystemLimitManager::GetMaxFloor: the limit table's MaxFloor, else this table's highest key.
    static std::uint32_t GetMaxFloor();

    // LevelEvents[level - 1]; "没有阶段为<level>的stage配置" for level 0 or past the last entry.
    static const OneStage::OneLevelStage& GetStageConfigByLevel(const OneStage& row,
                                                                std::uint32_t level);
    // The scene of the row's map style (the map style table's error for a style it lacks).
    static std::string GetMapName(const OneStage& row);

private:
    std::unordered_map<std::int32_t, const OneStage*> _cachedStages;
};

}  // namespace Orvex::Config
