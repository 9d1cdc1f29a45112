/*
 * Turns the parameter rows into three indexes: value by quality, row key by item, and the flat
 * item list of the skill rows. Prepare needs the item table published first and rebuilds all three
 * together. The getters only read them and answer 0 for a miss, which looks the same as a stored
 * 0.
 */
#include "data/gear/InheritParamTable.h"

#include <stdexcept>

#include "data/core/ItemTable.h"
#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void InheritParamTable::Prepare() {
    _cachedValueByQuality.clear();
    _cachedSkillByItem.clear();
    _allItems.clear();
    const std::shared_ptr<const ItemTable> items = ItemTable::Instance();
    if (!items)
        throw std::logic_error("inheritance parameters: the item table (Item) is not loaded");
    for (const auto& e : Contents()) {
        auto& byQuality = _cachedValueByQuality[&e.value()];
        for (const InheritEntry& entry : e.value().params())
            UniqueKey::Add(byQuality, entry.quality(), entry.value());
        for (const InheritEntry& entry : e.value().params()) {
            const auto value = static_cast<std::uint32_t>(entry.value());
            // Rows below FirstSkillKey take part too: if row 2 holds the value 500 and item 500
            // exists, GetSkillByItem(500) gives 2 unless a later row lists it.
            if (items->ContainsItem(value))
                _cachedSkillByItem[value] = e.key();
        }
        // Key 10001 is included and 10000 is not. These values are listed without asking the item
        // table.
        if (e.key() >= FirstSkillKey) {
            for (const InheritEntry& entry : e.value().params())
                _allItems.push_back(static_cast<std::uint32_t>(entry.value()));
        }
    }
}

std::int32_t InheritParamTable::GetValueByType(std::uint32_t type, std::int32_t quality) const {
    const auto* e = Contents().Find(type);
    return e == nullptr ? 0 : GetValueByQuality(e->value(), quality);
}

std::int32_t InheritParamTable::GetValueByQuality(const OneInheritParamType& row,
                                                  std::int32_t quality) const {
    auto prepared = _cachedValueByQuality.find(&row);
    if (prepared == _cachedValueByQuality.end())
        return 0;
    auto it = prepared->second.find(quality);
    return it == prepared->second.end() ? 0 : it->second;
}

std::uint32_t InheritParamTable::GetSkillByItem(std::uint32_t itemId) const {
    auto it = _cachedSkillByItem.find(itemId);
    return it == _cachedSkillByItem.end() ? 0 : it->second;
}

}  // namespace Orvex::Config
