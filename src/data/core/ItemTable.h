// The item table: every stackable thing the player can own, by item id, with the rows of each item
// type in table order. The row members of the schema (GetId, GetName, ...) are members of the table
// that take the row; a row's id is the key it stands under, known once the table is prepared.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/Item.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/core/ItemRewardType.h"
#include "data/core/ItemType.h"

namespace Orvex::Config {

class ItemInfo;

class ItemTable final : public ConfigSingleton<ItemTable, Item> {
public:
    ORVEX_CONFIG_TABLE(ItemTable)

    using Rows = std::vector<const OneItem*>;

    // The row of id; throws "没有ID为<id>的物品配置" when the table lacks it.
    const OneItem& GetItemById(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的物品配置");
    }
    bool ContainsItem(std::uint32_t id) const { return Contents().Contains(id); }
    // The rows of one item type in table order (the cache's own list); a type that no row has fails
    // with std::out_of_range (the table must hold a row of every type its readers ask for).
    const Rows& GetAllItemsOfType(std::uint32_t type) const;

    // The row's key in this table; 0 for a row that is not one of this table's (a copy, for one).
    std::uint32_t GetId(const OneItem& row) const;
    // Name and Des through the table's translation hook (unchanged without one).
    std::string GetName(const OneItem& row) const { return GetTranslation(row.name()); }
    std::string GetDescription(const OneItem& row) const { return GetTranslation(row.des()); }
    static const std::string& GetAni(const OneItem& row) { return row.ani(); }
    static std::uint32_t GetItemType(const OneItem& row) { return row.type(); }
    // Type as an ItemType, also when no member names the number.
    static ItemType GetItemTypeEnum(const OneItem& row) {
        return static_cast<ItemType>(row.type());
    }
    static std::uint32_t GetRank(const OneItem& row) { return row.rank(); }

    // The Type of a reward entry read as a hero growth task reward kind, unchecked.
    static ItemRewardType GetHeroTaskRewardType(const ItemInfo& info);

    // Gives every row its id and files it under its type, in table order.
    void Prepare() override;

private:
    std::unordered_map<std::uint32_t, Rows> TypeItemCache;   // item type -> its rows in table order
    std::unordered_map<const OneItem*, std::uint32_t> ids_;  // row -> the key it stands under
};

}  // namespace Orvex::Config
