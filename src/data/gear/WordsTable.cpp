/*
 * Builds three look-ups over the table's rows in Prepare and answers the getters from them. Costs
 * and drop places are keyed by the address of a row, so a copy of a row is not found:
 * GetCostInDictionary then throws, while Id answers 0.
 */
#include "data/gear/WordsTable.h"

#include <stdexcept>
#include <string>

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void WordsTable::Prepare() {
    // Cleared first, because the maps point into the rows and a second Prepare would otherwise
    // meet its own item ids as duplicates.
    _cachedWords.clear();
    _cachedCost.clear();
    dropOutIds_.clear();
    for (const auto& e : Contents()) {
        const OneGodWordEntry& row = e.value();
        Costs costs;
        for (const auto& item : row.compound())
            UniqueKey::Add(costs, item.item(), item.num());
        _cachedCost.insert_or_assign(&row, std::move(costs));
        for (const auto& dropOut : row.dropout())
            dropOutIds_[&dropOut] = row.itemid();
        UniqueKey::Add(_cachedWords, row.itemid(), &row);
    }
}

const OneGodWordEntry& WordsTable::GetEntryConfig(std::uint32_t id) const {
    auto it = _cachedWords.find(id);
    if (it == _cachedWords.end())
        ThrowMissing(id, "没有ID为", "的神语套装部件");
    return *it->second;
}

const WordsTable::Costs& WordsTable::GetCostInDictionary(const OneGodWordEntry& row) const {
    auto it = _cachedCost.find(&row);
    if (it == _cachedCost.end())
        throw std::logic_error("god-word part is not a prepared row of this table");
    return it->second;
}

std::uint32_t WordsTable::Id(const GodWordDropOut& dropOut) const {
    auto it = dropOutIds_.find(&dropOut);
    return it == dropOutIds_.end() ? 0 : it->second;
}

}  // namespace Orvex::Config
