/*
 * Builds one rank curve per level row up front and answers rank and experience questions from
 * those curves. A query by level first finds the row in the contents, then its curve by the row's
 * address.
 */
#include "data/hero/HeroUpgradeTable.h"

#include <stdexcept>
#include <utility>

namespace Orvex::Config {

void HeroUpgradeTable::Prepare() {
    ranks_.clear();
    // The row's address is the key, so the curves must be rebuilt whenever the contents are
    // replaced.
    for (const auto& entry : Contents())
        ranks_.emplace(&entry.value(), UpgradePropertyRanks(entry.value()));
}

std::uint32_t HeroUpgradeTable::MaxLevel() const {
    return maxLevelSource_ ? maxLevelSource_() : LastLevel();
}

void HeroUpgradeTable::SetMaxLevelSource(std::function<std::uint32_t()> source) {
    maxLevelSource_ = std::move(source);
}

std::uint32_t HeroUpgradeTable::MinLevel() const {
    if (Contents().empty())
        throw std::runtime_error("Sequence contains no elements");
    return Contents().EntryAt(0).key();
}

std::uint32_t HeroUpgradeTable::LastLevel() const {
    if (Contents().empty())
        throw std::runtime_error("Sequence contains no elements");
    return Contents().EntryAt(Contents().size() - 1).key();
}

std::vector<std::uint32_t> HeroUpgradeTable::GetBuffsIdByLevel(std::uint32_t level) const {
    const auto* entry = Contents().Find(level);
    if (entry == nullptr)
        throw std::runtime_error("晋升等级不可为" + std::to_string(level));
    return {entry->value().properties().begin(), entry->value().properties().end()};
}

// A copy of a row has another address and throws here, so callers must pass the reference obtained
// from this table.
const UpgradePropertyRanks& HeroUpgradeTable::GetRanks(const UpgradeProperty& row) const {
    auto it = ranks_.find(&row);
    if (it == ranks_.end())
        throw std::logic_error("hero level row is not a prepared row of this table");
    return it->second;
}

}  // namespace Orvex::Config
