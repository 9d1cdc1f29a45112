/*
 * Answers, for one supporter's evolution row, which rank a level asks for, how far a level lets
 * the rank rise and what reaching it costs. Step i leads from level i + 1 to level i + 2, so the
 * methods keep shifting between the two numberings. Prepare has to run before ID, which the rank
 * cap at the last level uses to find the supporter's quality.
 */
#include "data/gear/SupportEvolveTable.h"

#include <algorithm>
#include <stdexcept>

#include "data/gear/SupportTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/idle/TowerLoadedTable.h"

namespace Orvex::Config {

void SupportEvolveTable::Prepare() {
    _id.clear();
    // Rows are keyed by address, so an entry is valid only while Contents() keeps the same row
    // objects, and a copy of a row is not found.
    for (const auto& e : Contents())
        _id[&e.value()] = e.key();
}

std::uint32_t SupportEvolveTable::ID(const OneLevelSupporterEvolve& row) const {
    auto it = _id.find(&row);
    return it == _id.end() ? 0 : it->second;
}

std::uint32_t SupportEvolveTable::GetRankRequirementByLevel(const OneLevelSupporterEvolve& row,
                                                            std::uint32_t level) {
    if (level < 2)
        return 1;
    // Signed 64-bit arithmetic makes a row without steps give -1 here instead of wrapping. With 3
    // steps, level 9 gives min(2, 7) = 2, the last step.
    const std::int64_t last = static_cast<std::int64_t>(row.param_size()) - 1;
    const std::int64_t k = std::min<std::int64_t>(last, static_cast<std::int64_t>(level) - 2);
    if (k < 0)
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection.");
    return row.param(static_cast<int>(k)).rank();
}

std::uint32_t SupportEvolveTable::GetMaxRankByLevel(const OneLevelSupporterEvolve& row,
                                                    std::uint32_t level) const {
    // Tested here as well as in the longer overload, so the published tables are looked up only at
    // or beyond the last level.
    if (static_cast<std::uint64_t>(level) < static_cast<std::uint64_t>(row.param_size()) + 1) {
        return GetRankRequirementByLevel(row, level + 1);
    }
    return GetMaxRankByLevel(row, level, *TowerLoadedTable::Of<SupportTable>(),
                             *TowerLoadedTable::Of<SupportUpgradeTable>());
}

std::uint32_t SupportEvolveTable::GetMaxRankByLevel(const OneLevelSupporterEvolve& row,
                                                    std::uint32_t level,
                                                    const SupportTable& supporters,
                                                    const SupportUpgradeTable& upgrade) const {
    // With 3 steps, level 3 takes the requirement of level 4, which is step 2, while level 4 falls
    // through to the quality's top rank.
    if (static_cast<std::uint64_t>(level) < static_cast<std::uint64_t>(row.param_size()) + 1) {
        return GetRankRequirementByLevel(row, level + 1);
    }
    const auto quality =
        static_cast<std::uint32_t>(supporters.GetSupporterConfigById(ID(row)).quality());
    return upgrade.GetMaxRank(quality);
}

std::uint32_t SupportEvolveTable::GetMaxLevel(const OneLevelSupporterEvolve& row,
                                              const Data::ICharacterData& character) {
    return GetMaxLevel(row, character, *TowerLoadedTable::Of<SupportUpgradeTable>(),
                       *TowerLoadedTable::Of<PromotionConfigTable>());
}

std::uint32_t SupportEvolveTable::GetMaxLevel(const OneLevelSupporterEvolve& row,
                                              const Data::ICharacterData& character,
                                              const SupportUpgradeTable& upgrade,
                                              const PromotionConfigTable& promotion) {
    const std::uint32_t limit = upgrade.GetMaxRankByUser(character, promotion);
    for (int i = 0; i < row.param_size(); ++i) {
        // With step ranks 60, 120 and 180 and a limit of 120, step 1 matches and the answer is 2,
        // because level 2 already allows rank 120.
        if (row.param(i).rank() >= limit)
            return static_cast<std::uint32_t>(i) + 1;
    }
    return static_cast<std::uint32_t>(row.param_size()) + 1;
}

const SupportEvolveTable::Costs* SupportEvolveTable::GetCostRequirementByLevel(
    const OneLevelSupporterEvolve& row, std::uint32_t level) {
    // Static, so the returned pointer outlives the call.
    static const Costs kNone;
    if (level <= 1)
        return &kNone;
    if (static_cast<std::uint64_t>(level) > static_cast<std::uint64_t>(row.param_size()) + 1)
        return nullptr;
    return &row.param(static_cast<int>(level - 2)).cost();
}

}  // namespace Orvex::Config
