// The tower's floors, one row per floor: battle map, waves, monsters and boss, idle experience base,
// and the floor's share and multiplier of the rebirth reward. Rows are found by their Floor.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/TowerStage.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Config {

class TowerStageTable final : public ConfigSingleton<TowerStageTable, TowerStage> {
public:
    ORVEX_CONFIG_TABLE(TowerStageTable)

    // Indexes the rows by Floor (not by key); a Floor met twice, or an empty table, fails.
    void Prepare() override;

    // The highest Floor.
    std::uint32_t MaxFloor() const { return _maxFloor; }
    // The row whose Floor is floor, or null.
    const OneTowerStage* GetStageByFloor(std::uint32_t floor) const;
    // The BossReward of floors 1 to currentFloor, summed in 32 bits, times the current floor's
    // RewardMultiple in single precision, truncated; 0 for floor 0 or a floor without a row. The
    // buffs (buff id to value) take no part.
    std::int32_t CalculateRebirthReward(
        std::uint32_t currentFloor, const platform::OrderedMap<std::uint32_t, float>& buffs) const;

private:
    std::unordered_map<std::uint32_t, const OneTowerStage*> _cachedStages;  // Floor -> row
    std::uint32_t _maxFloor = 0;
};

}  // namespace Orvex::Config
