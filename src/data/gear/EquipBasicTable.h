// The equipment attribute table: per promotion level, the attribute formulas of each equipment slot
// (a piece's own attributes, the slot's upgrade attributes, the special attributes of higher ranks).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/EquipBasic.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class EquipBasicTable final : public ConfigSingleton<EquipBasicTable, EquipBasic> {
public:
    ORVEX_CONFIG_TABLE(EquipBasicTable)

    // Indexes every row's blocks by Slot; a slot twice in one row fails.
    void Prepare() override;

    // The row of exactly that promotion level; throws "未找到晋升等级为<level>时的equip basic配置".
    const OneEquipBasicEntry& GetEquipAttributeEntryByLevel(std::uint32_t level) const {
        return RowOrThrow(level, "未找到晋升等级为", "时的equip basic配置");
    }
    // The block of slot in one of this table's rows; throws "部位不应为<slot>".
    const AttributeInfo& GetAttributeInfoBySlot(const OneEquipBasicEntry& row,
                                                std::uint32_t slot) const;

    // The formula at level, in single precision: ((float(level) - 1) × Numerator) / Denominator +
    // Constant. A formula with Denominator 0 is a broken row: it has no growth and gives Constant
    // (and is logged) rather than an infinite or NaN value.
    static float Calculate(const AttributeInfo::OneAttribute& attribute, std::uint32_t level);

private:
    std::unordered_map<const OneEquipBasicEntry*,
                       std::unordered_map<std::uint32_t, const AttributeInfo*>>
        slots_;
};

}  // namespace Orvex::Config
