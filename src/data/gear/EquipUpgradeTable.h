// The equipment upgrade prices: per promotion level of the character, the gold of each upgrade
// level a slot can reach, and whether a slot can be upgraded now or first needs an evolution.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/EquipUpgrade.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class EquipUpgradeTable final : public ConfigSingleton<EquipUpgradeTable, EquipUpgrade> {
public:
    ORVEX_CONFIG_TABLE(EquipUpgradeTable)

    static constexpr std::int64_t UnlistedLevelCost = 2147483647;

    // Indexes every row's prices by Level; a row without entries or with a Level twice fails.
    void Prepare() override;

    // Throws "没有人物等级为<level>的装备升级配置".
    const OneLevelEquipUpgrade& GetConfigByLevel(std::uint32_t level) const {
        return RowOrThrow(level, "没有人物等级为", "的装备升级配置");
    }
    // Whether slot (1 to 8) can be upgraded now: its upgrade level below the row's MaxEquipLevel, below
    // the character's level and below 10 × evolve level + 10. isNeedEvolve is always written: true only
    // when the evolve limit alone stops it. No row for the promotion level: false, no exception.
    bool CanUpgrade(std::uint32_t slot, const Data::ICharacterData& cData,
                    bool& isNeedEvolve) const;

    // Row operations; a row this table did not prepare answers 0 and lists no level.
    std::uint32_t UserLevel(const OneLevelEquipUpgrade& row) const {
        return Prepared(row).UserLevel;
    }
    std::uint32_t MinEquipLevel(const OneLevelEquipUpgrade& row) const {
        return Prepared(row).MinEquipLevel;
    }
    std::uint32_t MaxEquipLevel(const OneLevelEquipUpgrade& row) const {
        return Prepared(row).MaxEquipLevel;
    }
    // The Gold of targetLevel; 0 below the smallest level; 2147483647 for any other level not listed.
    std::int64_t GetCostByUpgradeLevel(const OneLevelEquipUpgrade& row,
                                       std::uint32_t targetLevel) const;

private:
    struct PreparedRow {
        std::uint32_t UserLevel = 0;
        std::uint32_t MinEquipLevel = 0;
        std::uint32_t MaxEquipLevel = 0;
        std::unordered_map<std::uint32_t, std::int64_t> Gold;  // _cachedUpgradeEntries
    };
    const PreparedRow& Prepared(const OneLevelEquipUpgrade& row) const;

    std::unordered_map<const OneLevelEquipUpgrade*, PreparedRow> rows_;
};

}  // namespace Orvex::Config
