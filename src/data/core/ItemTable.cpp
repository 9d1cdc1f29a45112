#include "data/core/ItemTable.h"

#include <stdexcept>
#include <string>

#include "Configs/RegisterReward.pb.h"

namespace Orvex::Config {

const ItemTable::Rows& ItemTable::GetAllItemsOfType(std::uint32_t type) const {
    auto it = TypeItemCache.find(type);
    if (it == TypeItemCache.end())
        throw std::out_of_range("no item of type " + std::to_string(type) + " in the item table");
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
    TypeItemCache.clear();
    ids_.clear();
    for (const auto& entry : Contents()) {
        ids_[&entry.value()] = entry.key();
        TypeItemCache[entry.value().type()].push_back(&entry.value());
    }
}

}  // namespace Orvex::Config
