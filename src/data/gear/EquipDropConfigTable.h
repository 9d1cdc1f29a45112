// Equipment drops of the main mode: per promotion level, floor bands in list order, each covering
// the floors above the earlier bands up to its own Floor, with the idle minutes per monster drop
// roll and the weighted monster and boss drops (weights in percent of one draw of 100).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/EquipDropConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class EquipDropConfigTable final : public ConfigSingleton<EquipDropConfigTable, EquipDropConfig> {
public:
    ORVEX_CONFIG_TABLE(EquipDropConfigTable)

    using OneLevelEquipDrop = EquipDropConfig::OneLevelEquipDrop;

    void Prepare() override;

    // The band of floor for promotion level level; null when that level has no bands. Throws
    // "没有找到玩家阶段为<level>的配置信息" for a missing level (tested first), "楼层进度必须大于0" for floor 0.
    const OneFloorEquipDrop* GetEquipDropConfigByLevelAndFloor(std::uint32_t level,
                                                               std::uint32_t floor) const;
    // The band covering floor, else (floor 0, or above every band) the entry's last band; null when the
    // entry has none.
    const OneFloorEquipDrop* GetDropConfig(const OneLevelEquipDrop& entry,
                                           std::uint32_t floor) const;

    // One draw of Next(100), made also for an empty list, walked through the entries whose
    // Possibility is above 0: the first entry the draw falls below, after subtracting the earlier
    // ones; null when they run out. Bands of this table only.
    const EquipDropInfo* RandomMonsterEquip(
        const OneFloorEquipDrop& band,
        Data::RandomSource& random = Data::RandomSource::Flint()) const;
    const EquipDropInfo* RandomBossEquip(
        const OneFloorEquipDrop& band,
        Data::RandomSource& random = Data::RandomSource::Flint()) const;

private:
    using DropList = std::vector<const EquipDropInfo*>;
    struct BandDrops {
        DropList monster;  // CachedMonsterEquipDropInfo
        DropList boss;     // CachedBossEquipDropInfo
    };

    const BandDrops& DropsOf(const OneFloorEquipDrop& band) const;
    static const EquipDropInfo* Pick(const DropList& drops, Data::RandomSource& random);

    // The bands that cover floors, by ascending last floor: floor f is covered by the first band
    // whose limit is at least f.
    using CoverList = std::vector<std::pair<std::uint32_t, const OneFloorEquipDrop*>>;
    std::unordered_map<const OneLevelEquipDrop*, CoverList> CachedDropConfigs;  // per level entry
    std::unordered_map<const OneFloorEquipDrop*, BandDrops> _bandDrops;         // per band
};

}  // namespace Orvex::Config
