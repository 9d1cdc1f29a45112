/*
 * Prepares two indexes over the blessing rows: id to row for the look-up, and row address to id
 * and tiers for the row operations. Because a row is recognised by its address, a copy of one
 * counts as unknown. For an unknown row ID answers 0, while the tier readers throw.
 */
#include "data/gear/BlessTable.h"

#include <stdexcept>

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void BlessTable::Prepare() {
    CachedBlesses.clear();
    rows_.clear();
    for (const auto& e : Contents()) {
        PreparedRow prepared;
        prepared.id = e.key();
        for (const auto& tier : e.value().add())
            UniqueKey::Add(prepared.tiers, tier.group(), tier.addparam());
        rows_.insert_or_assign(&e.value(), std::move(prepared));
        CachedBlesses.emplace(e.key(), &e.value());
    }
}

const OneBless* BlessTable::GetOneBlessConfig(std::uint32_t blessId) const {
    auto it = CachedBlesses.find(blessId);
    return it == CachedBlesses.end() ? nullptr : it->second;
}

std::uint32_t BlessTable::ID(const OneBless& row) const {
    auto it = rows_.find(&row);
    return it == rows_.end() ? 0 : it->second.id;
}

const BlessTable::TierAttributes& BlessTable::CachedTierAttributes(const OneBless& row) const {
    auto it = rows_.find(&row);
    if (it == rows_.end())
        throw std::logic_error("blessing row is not a prepared row of this table");
    return it->second.tiers;
}

BlessTable::Ids BlessTable::GetTierAttributesByBlessLevel(const OneBless& row,
                                                          std::uint32_t level) const {
    Ids result;
    // The map ascends by Group: with tiers at 1, 3 and 5, level 4 gives the params of 1 and 3, in
    // that order. A level below the lowest threshold gives an empty list.
    for (const auto& [group, param] : CachedTierAttributes(row)) {
        if (group <= level)
            result.push_back(param);
    }
    return result;
}

BlessTable::Ids BlessTable::GetAllTierAttributes(const OneBless& row) const {
    Ids result;
    for (const auto& [group, param] : CachedTierAttributes(row))
        result.push_back(param);
    return result;
}

}  // namespace Orvex::Config
