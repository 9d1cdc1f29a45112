// The equipment evolution costs: per promotion level of the character, the up to two items that
// evolving a slot costs at each upgrade level where an evolution is taken.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/EquipEvolve.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class EquipEvolveTable final : public ConfigSingleton<EquipEvolveTable, EquipEvolve> {
public:
    ORVEX_CONFIG_TABLE(EquipEvolveTable)

    // Indexes every row's steps by Level; a row without steps or with a Level twice fails.
    void Prepare() override;

    // Throws "未找到角色晋升等级<level>的装备进阶需求。".
    const OneLevelEquipEvole& GetEvolveConfigByLevel(std::uint32_t level) const {
        return RowOrThrow(level, "未找到角色晋升等级", "的装备进阶需求。");
    }

    // Row operations; a row this table did not prepare answers 0 and has no steps.
    std::uint32_t UserLevel(const OneLevelEquipEvole& row) const { return Prepared(row).UserLevel; }
    std::uint32_t MaxEvolve(const OneLevelEquipEvole& row) const { return Prepared(row).MaxEvolve; }
    std::uint32_t MinEvolve(const OneLevelEquipEvole& row) const { return Prepared(row).MinEvolve; }
    // The step at exactly upgradeLevel; throws "人物Level为<key>时没有装备精炼等级为<level>的进阶信息".
    const OneEquipEvolve& GetConfigByUpgradeLevel(const OneLevelEquipEvole& row,
                                                  std::uint32_t upgradeLevel) const;

private:
    struct PreparedRow {
        std::uint32_t UserLevel = 0;
        std::uint32_t MaxEvolve = 0;
        std::uint32_t MinEvolve = 0;
        std::unordered_map<std::uint32_t, const OneEquipEvolve*> Steps;  // _cachedEquipEvole
    };
    const PreparedRow& Prepared(const OneLevelEquipEvole& row) const;

    std::unordered_map<const OneLevelEquipEvole*, PreparedRow> rows_;
};

}  // namespace Orvex::Config
