/*
 * Prepares the price list of each promotion level and decides from it and the character's state
 * whether a slot may be upgraded. Prepare must run first: the row queries find their data by the
 * row's address in Contents.
 */
#include "data/gear/EquipUpgradeTable.h"

#include <algorithm>
#include <stdexcept>

#include "data/core/ICharacterData.h"
#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void EquipUpgradeTable::Prepare() {
    rows_.clear();
    for (const auto& e : Contents()) {
        PreparedRow prepared;
        prepared.UserLevel = e.key();
        for (const EquipUpgradeEntry& entry : e.value().param())
            UniqueKey::Add(prepared.Gold, entry.level(), entry.gold());
        // Must come before the minimum and maximum are dereferenced, because an empty range would
        // yield its end iterator.
        if (prepared.Gold.empty())
            throw std::invalid_argument("Sequence contains no elements");
        // Compares by level, so the entries need not be sorted in the table.
        const auto [min, max] =
            std::minmax_element(e.value().param().begin(), e.value().param().end(),
                                [](const auto& a, const auto& b) { return a.level() < b.level(); });
        prepared.MinEquipLevel = min->level();
        prepared.MaxEquipLevel = max->level();
        rows_.insert_or_assign(&e.value(), std::move(prepared));
    }
}

const EquipUpgradeTable::PreparedRow& EquipUpgradeTable::Prepared(
    const OneLevelEquipUpgrade& row) const {
    static const PreparedRow kUnprepared;
    auto it = rows_.find(&row);
    return it == rows_.end() ? kUnprepared : it->second;
}

std::int64_t EquipUpgradeTable::GetCostByUpgradeLevel(const OneLevelEquipUpgrade& row,
                                                      std::uint32_t targetLevel) const {
    const PreparedRow& prepared = Prepared(row);
    auto it = prepared.Gold.find(targetLevel);
    if (it != prepared.Gold.end())
        return it->second;
    // With levels 5, 6 and 8 listed, 4 costs 0 while 7 and 9 cost UnlistedLevelCost. An unprepared
    // row has minimum 0 and no prices, so any level costs UnlistedLevelCost.
    return targetLevel < prepared.MinEquipLevel ? 0 : UnlistedLevelCost;
}

bool EquipUpgradeTable::CanUpgrade(std::uint32_t slot, const Data::ICharacterData& cData,
                                   bool& isNeedEvolve) const {
    isNeedEvolve = false;
    // Unsigned arithmetic turns slot 0 into the largest value, so one comparison rejects both 0
    // and anything above 8 before the arrays are indexed.
    if (slot - 1u >= 8u)
        return false;
    const auto* entry = Contents().Find(cData.GetLevel()[0]);
    if (entry == nullptr)
        return false;
    const std::size_t index = slot - 1u;
    const std::uint32_t level = cData.GetAllEquipUpgradeLevels()[index];
    if (level >= MaxEquipLevel(entry->value()))
        return false;
    // A level equal to GetRank passes on to the evolve check and can still set isNeedEvolve; the
    // last line then refuses it otherwise.
    if (level > cData.GetRank())
        return false;
    const std::uint32_t evolve = cData.GetAllEquipEvolveLevels()[index];
    // At evolve level 2 the limit is 30: level 29 passes, level 30 asks for an evolution.
    if (level >= 10u * evolve + 10u) {
        isNeedEvolve = true;
        return false;
    }
    return level < cData.GetRank();
}

}  // namespace Orvex::Config
