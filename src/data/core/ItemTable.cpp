/*
 * Indexes the item rows by type and by address, and lets the atlas manager look up item icons.
 * Prepare fills both indexes from Contents(), and the lookups afterwards only read them. The atlas
 * callbacks are installed during static initialization, before any table need exist, and fetch the
 * current table at each call.
 */
#include "data/core/ItemTable.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "Configs/RegisterReward.pb.h"
#include "framework/AtlasManager.h"

namespace Orvex::Config {

const ItemTable::Rows& ItemTable::GetAllItemsOfType(std::uint32_t type) const {
    auto it = TypeItemCache.find(type);
    if (it == TypeItemCache.end())
        throw std::out_of_range("no item of type " + std::to_string(type) + " in the item table");
    // The reference is to the cached list itself, so the next Prepare invalidates it.
    return it->second;
}

std::uint32_t ItemTable::GetId(const OneItem& row) const {
    auto it = ids_.find(&row);
    return it == ids_.end() ? 0 : it->second;
}

ItemRewardType ItemTable::GetHeroTaskRewardType(const ItemInfo& info) {
    return static_cast<ItemRewardType>(info.type());
}

void ItemTable::Prepare() {
    // Clearing first keeps a second Prepare from listing rows twice and drops pointers to rows
    // that may be gone.
    TypeItemCache.clear();
    ids_.clear();
    for (const auto& entry : Contents()) {
        // Both indexes hold addresses into Contents(), so the rows must stay in place until the
        // next Prepare.
        ids_[&entry.value()] = entry.key();
        TypeItemCache[entry.value().type()].push_back(&entry.value());
    }
}

namespace {

// The atlas of an item's icon by its type: a few shared atlases, or one array per kind keyed by the
// item's sprite.
Flint::AtlasManager::ItemIcon IconOf(const OneItem& item) {
    using Atlases = Flint::AtlasManager;
    const std::string& ani = item.ani();
    // A shared atlas is named in the first field with the array field empty; a per-kind array is
    // named in the second, with the item's sprite also as first field. Type numbers without a
    // case, named or not, fall to ItemAtlas.
    switch (static_cast<ItemType>(item.type())) {
        case ItemType::BuildArtifactMaterial:
        case ItemType::RandomGodWord:
        case ItemType::StoryItem:
        case ItemType::FriendCoin:
        case ItemType::Coin_Rebirth:
        case ItemType::GemBox:
            return {"ItemAtlas2", {}, ani};
        case ItemType::Gem:
            return {ani, Atlases::GEM, ani};
        case ItemType::BlessSuit:
            return {ani, Atlases::BLESS, ani};
        case ItemType::GodWordEntry:
            return {ani, Atlases::GODWORDENTRY, ani};
        case ItemType::ActivityItem:
        case ItemType::SupporterChip:
        case ItemType::ActivityBox:
            return {"ItemAtlas3", {}, ani};
        case ItemType::SupporterPassiveItem:
            return {ani, Atlases::SUPPORTER_PASSIVE_ITEM, ani};
        default:
            return {"ItemAtlas", {}, ani};
    }
}

// The atlas manager reads items through these (it sits below the tables).
const bool kAtlasLookupsInstalled = [] {
    auto& tables = Flint::AtlasManager::Tables();
    tables.Item = [](std::uint32_t id) -> std::optional<Flint::AtlasManager::ItemIcon> {
        const auto items = ItemTable::Instance();
        // GetItemById throws on an unknown id, so the check turns that case into "no icon", the
        // same answer as for a table not yet loaded.
        if (!items || !items->ContainsItem(id))
            return std::nullopt;
        return IconOf(items->GetItemById(id));
    };
    // Stricter than the icon lookup: a missing table or an unknown id throws here.
    tables.ItemSprite = [](std::uint32_t id) {
        const auto items = ItemTable::Instance();
        if (!items)
            throw std::logic_error("ItemTable is not loaded");
        return items->GetItemById(id).ani();
    };
    // The value only gives the constant an initializer, whose run does the installing.
    return true;
}();

}  // namespace

}  // namespace Orvex::Config
