/*
 * Indexes the price rows by item id and keeps a list of the same rows, both holding pointers into
 * the table's contents.
 */
#include "data/shop/ResourceTable.h"

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void ResourceTable::Prepare() {
    _cachedResources.clear();
    _all.clear();
    for (const auto& e : Contents())
        UniqueKey::Add(_cachedResources, e.value().itemid(), &e.value());
    for (const auto& [id, row] : _cachedResources)
        _all.push_back(row);
}

const OneResourcePriceEntry& ResourceTable::GetResourcePriceConfig(std::uint32_t itemid) const {
    auto it = _cachedResources.find(itemid);
    // ThrowMissing must not return, since the line after would dereference the end iterator.
    if (it == _cachedResources.end())
        ThrowMissing(itemid, "物品", "无法购买");
    return *it->second;
}

}  // namespace Orvex::Config
