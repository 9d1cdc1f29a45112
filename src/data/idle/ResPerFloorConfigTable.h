// The idle rates per minute of every hero rank above 1: per rank, rows by floor, with the rank's
// row of floor 0 serving every floor that has none of its own.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/ResPerFloorConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class ResPerFloorConfigTable final
    : public ConfigSingleton<ResPerFloorConfigTable, ResPerFloorConfig> {
public:
    ORVEX_CONFIG_TABLE(ResPerFloorConfigTable)

    using OneLevelResEntry = ResPerFloorConfig::OneLevelResEntry;

    // Indexes every rank's rows by Floor, in file order; a Floor twice within one rank fails.
    void Prepare() override;

    // The row of floor for rank level. Throws "没有level为<level>的挂机配置" for a missing rank, else as
    // GetRewardConfigByFloor.
    const OneFloorReward& GetRewardConfigByLevelAndFloor(std::uint32_t level,
                                                         std::uint32_t floor) const;
    // The entry's own row of floor, else its row of floor 0; throws "没有找到楼层为<floor>或0的配置"
    // when it has neither. An entry that is not one of this table's (a copy) has no index and throws.
    const OneFloorReward& GetRewardConfigByFloor(const OneLevelResEntry& entry,
                                                 std::uint32_t floor) const;

private:
    using FloorIndex = std::unordered_map<std::uint32_t, const OneFloorReward*>;
    std::unordered_map<const OneLevelResEntry*, FloorIndex> _cachedRewardConfig;  // per rank entry
};

}  // namespace Orvex::Config
