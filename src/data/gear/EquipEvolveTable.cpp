/*
 * Indexes the evolve steps of each user level by step level and records the lowest and highest of
 * them. Rows are recognised by address, and the index points at steps inside Contents(), so it is
 * valid only while those rows stay in place.
 */
#include "data/gear/EquipEvolveTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void EquipEvolveTable::Prepare() {
    rows_.clear();
    for (const auto& e : Contents()) {
        PreparedRow prepared;
        prepared.UserLevel = e.key();
        for (const OneEquipEvolve& step : e.value().param())
            UniqueKey::Add(prepared.Steps, step.level(), &step);
        // Must precede the search below: for an empty list minmax_element returns the end
        // iterator, which may not be read.
        if (prepared.Steps.empty())
            throw std::invalid_argument("Sequence contains no elements");
        // Compares all the steps, so they need not be listed in level order.
        const auto [min, max] =
            std::minmax_element(e.value().param().begin(), e.value().param().end(),
                                [](const auto& a, const auto& b) { return a.level() < b.level(); });
        prepared.MinEvolve = min->level();
        prepared.MaxEvolve = max->level();
        rows_.insert_or_assign(&e.value(), std::move(prepared));
    }
}

const EquipEvolveTable::PreparedRow& EquipEvolveTable::Prepared(
    const OneLevelEquipEvole& row) const {
    // One shared empty record stands for every unknown row, so GetConfigByUpgradeLevel finds no
    // step in it and throws its usual message.
    static const PreparedRow kUnprepared;
    auto it = rows_.find(&row);
    return it == rows_.end() ? kUnprepared : it->second;
}

const OneEquipEvolve& EquipEvolveTable::GetConfigByUpgradeLevel(const OneLevelEquipEvole& row,
                                                                std::uint32_t upgradeLevel) const {
    const PreparedRow& prepared = Prepared(row);
    auto it = prepared.Steps.find(upgradeLevel);
    if (it == prepared.Steps.end()) {
        throw std::runtime_error("人物Level为" + std::to_string(prepared.UserLevel) +
                                 "时没有装备精炼等级为" + std::to_string(upgradeLevel) +
                                 "的进阶信息");
    }
    return *it->second;
}

}  // namespace Orvex::Config
