// Every kind of hero equipment by equipment id. Preparation groups the rows by rank (table order
// within a rank) for the random picks of drops, and notes each row's own key.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/Equip.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class EquipTable final : public ConfigSingleton<EquipTable, Equip> {
public:
    ORVEX_CONFIG_TABLE(EquipTable)

    using Ids = std::vector<std::uint32_t>;

    // Groups the rows by rank, notes each row's key and attribute lists, and the smallest and largest
    // rank (both 0 for an empty table).
    void Prepare() override;
    std::uint32_t MinRank() const { return minRank; }
    std::uint32_t MaxRank() const { return maxRank; }

    // The row of id; throws "未找到id为<id>的装备配置信息 " (with its trailing blank).
    const OneEquip& GetEquipConfigById(std::uint32_t id) const {
        return RowOrThrow(id, "未找到id为", "的装备配置信息 ");
    }
    // A uniform pick, one draw of Next(count), among the rows of rank; null, and no draw, when the
    // rank has none.
    const OneEquip* RandomEquipByRank(
        std::uint32_t rank, Data::RandomSource& random = Data::RandomSource::Flint()) const;
    // The same among the rows of rank worn in slot; null, and no draw, when none is.
    const OneEquip* RandomEquipByRankAndSlot(
        std::uint32_t rank, std::uint32_t slot,
        Data::RandomSource& random = Data::RandomSource::Flint()) const;
    // The key of one of this table's rows (ID); 0 for a row from elsewhere, as an unprepared row reads.
    std::uint32_t ID(const OneEquip& row) const;
    static std::uint32_t GetSlot(const OneEquip& row) { return row.type(); }
    static std::uint32_t GetRank(const OneEquip& row) { return row.rank(); }
    std::string GetName(const OneEquip& row) const { return GetTranslation(row.name()); }
    std::string GetDescription(const OneEquip& row) const { return GetTranslation(row.des()); }
    static const std::string& GetANI(const OneEquip& row) { return row.ani(); }
    // Param1 to Param3, zeros kept (always three entries); empty for a row this table did not prepare.
    const Ids& GetAttributes(const OneEquip& row) const { return Prepared(row).Attributes; }
    // The non-zero values of Param4 to Param6, in order.
    const Ids& GetPrimaryAttributes(const OneEquip& row) const {
        return Prepared(row).PrimaryAttributes;
    }

private:
    struct PreparedRow {
        std::uint32_t Id = 0;
        Ids Attributes;         // CachedAttributes
        Ids PrimaryAttributes;  // CachedPrimaryAttributes
    };
    const PreparedRow& Prepared(const OneEquip& row) const;

    std::unordered_map<std::uint32_t, std::vector<const OneEquip*>> CachedEquipsByRank;
    std::unordered_map<const OneEquip*, PreparedRow> rows_;
    std::uint32_t minRank = 0;
    std::uint32_t maxRank = 0;
};

}  // namespace Orvex::Config
