/*
 * Turns each quality's experience steps into two sorted maps and answers rank and experience
 * questions from them. A step's Exp is the total at which its rank ends, so a rank begins at the
 * Exp of the rank before it. Prepare builds the steps for every row and the highest rank overall,
 * and must run before the per-quality answers. The experience caps combine these steps with the
 * evolution, supporter and promotion tables.
 */
#include "data/gear/SupportUpgradeTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "data/core/ICharacterData.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

SupportUpgradeTable::Ranks::Ranks(const SupporterUpgradeEntry& row) {
    for (const auto& step : row.rankexp()) {
        // Both directions are stored, so neither an Exp nor a Rank may repeat within a row.
        UniqueKey::Add(_cachedExpRank, step.exp(), step.rank());
        UniqueKey::Add(_cachedRankExp, step.rank(), step.exp());
    }
    if (_cachedRankExp.empty())
        throw std::invalid_argument("Sequence contains no elements");
    _minRank = _cachedRankExp.begin()->first;
    _maxRank = _cachedRankExp.rbegin()->first;
}

std::uint32_t SupportUpgradeTable::Ranks::GetRank(std::uint32_t exp) const {
    // Take steps 1:100, 2:300, 3:600 as Rank:Exp. A total of 50 gives rank 1, 100 gives rank 2,
    // 300 gives rank 3, and 600 or more stays at 3.
    if (exp < _cachedRankExp.at(_minRank))
        return 1;
    if (exp >= _cachedRankExp.at(_maxRank))
        return _maxRank;
    // Never the end iterator: exp is below the top rank's Exp here, and that Exp is itself a key
    // of this map.
    return _cachedExpRank.upper_bound(exp)->second;
}

std::uint32_t SupportUpgradeTable::Ranks::GetNeededExpOfRank(std::uint32_t rank) const {
    // With steps 1:100, 2:300, 3:600, rank 3 begins at 300 and rank 1 at 0, since rank 0 is not
    // listed.
    auto it = _cachedRankExp.find(rank - 1u);
    return it == _cachedRankExp.end() ? 0 : it->second;
}

std::uint32_t SupportUpgradeTable::Ranks::GetNeededExpOfUpgrade(std::uint32_t rank) const {
    if (_cachedRankExp.count(rank) == 0)
        throw std::runtime_error("未能找到等级" + std::to_string(rank) + "的升级配置");
    // End minus start of the rank: for rank 2 in the same steps, 300 - 100 = 200. The top rank
    // works too, because rank + 1 only looks up rank itself.
    return GetNeededExpOfRank(rank + 1u) - GetNeededExpOfRank(rank);
}

std::uint32_t SupportUpgradeTable::Ranks::GetCurrentExpByTotalExp(std::uint32_t exp) const {
    const std::uint32_t top = _cachedRankExp.at(_maxRank);
    if (_cachedRankExp.at(_minRank) > exp)
        return exp;
    // In the same steps a total of 350 is rank 3 and gives 350 - 300 = 50; exactly 600 gives the
    // full 300.
    if (top >= exp)
        return exp - GetNeededExpOfRank(GetRank(exp));
    // Beyond the top Exp the progress stays at the top rank's full span, 600 - 300 = 300 for a
    // total of 900. This needs the rank just below the top to be listed.
    auto below = _cachedRankExp.find(_maxRank - 1u);
    if (below == _cachedRankExp.end())
        throw std::out_of_range("The given key was not present in the dictionary.");
    return top - below->second;
}

void SupportUpgradeTable::Prepare() {
    ranks_.clear();
    bool any = false;
    _maxRankOfAll = 0;
    for (const auto& e : Contents()) {
        // The reference stays valid as more rows are added, since an unordered_map does not move
        // its elements when it rehashes.
        const Ranks& ranks = ranks_.insert_or_assign(&e.value(), Ranks(e.value())).first->second;
        if (!any || ranks.MaxRank() > _maxRankOfAll)
            _maxRankOfAll = ranks.MaxRank();
        any = true;
    }
    if (!any)
        throw std::invalid_argument("Sequence contains no elements");
}

std::uint32_t SupportUpgradeTable::GetMaxRankByUser(const Data::ICharacterData& cData) const {
    return GetMaxRankByUser(cData, *TowerLoadedTable::Of<PromotionConfigTable>());
}

std::uint32_t SupportUpgradeTable::GetMaxRankByUser(const Data::ICharacterData& cData,
                                                    const PromotionConfigTable& promotion) const {
    const auto level = cData.GetLevel();
    // The first part of the player's level selects the promotion stage, the second the internal
    // stage within it.
    const PromotionStage& stage = promotion.GetPromotionConfigByLevel(level[0]);
    const std::uint32_t cap =
        promotion.GetInternalStage(stage, static_cast<std::int32_t>(level[1])).maxsupporterrank();
    return cap != 0 ? cap : _maxRankOfAll;
}

std::uint32_t SupportUpgradeTable::GetMaxExp(std::uint32_t quality, std::uint32_t level,
                                             std::uint32_t id,
                                             const Data::ICharacterData& cData) const {
    return GetMaxExp(quality, level, id, cData, *TowerLoadedTable::Of<SupportEvolveTable>(),
                     *TowerLoadedTable::Of<SupportTable>(),
                     *TowerLoadedTable::Of<PromotionConfigTable>());
}

std::uint32_t SupportUpgradeTable::GetMaxExp(std::uint32_t quality, std::uint32_t level,
                                             std::uint32_t id, const Data::ICharacterData& cData,
                                             const SupportEvolveTable& evolve,
                                             const SupportTable& supporters,
                                             const PromotionConfigTable& promotion) const {
    // Passing *this makes the evolution cap use these same steps. At the last level that cap reads
    // the quality from the supporter's own row, so the quality argument should match it.
    const std::uint32_t byLevel =
        evolve.GetMaxRankByLevel(evolve.GetSupporterEvolveConfigByID(id), level, supporters, *this);
    // With caps 3 and 2 over steps 1:100, 2:300, 3:600 the result is 100, the total that just
    // reaches rank 2.
    return GetNeededExpByRank(quality, std::min(byLevel, GetMaxRankByUser(cData, promotion)));
}

std::uint32_t SupportUpgradeTable::GetMaxExpWithoutUserLevel(std::uint32_t quality,
                                                             std::uint32_t level,
                                                             std::uint32_t id) const {
    const auto evolve = TowerLoadedTable::Of<SupportEvolveTable>();
    // This overload takes the top rank from the published experience table once the last evolution
    // level is reached, while the experience itself comes from this table.
    return GetNeededExpByRank(
        quality, evolve->GetMaxRankByLevel(evolve->GetSupporterEvolveConfigByID(id), level));
}

const SupportUpgradeTable::Ranks& SupportUpgradeTable::GetRanks(
    const SupporterUpgradeEntry& row) const {
    // Found by the row's address, so a copy with equal contents fails.
    auto it = ranks_.find(&row);
    if (it == ranks_.end())
        throw std::logic_error("supporter experience steps are not a prepared row of this table");
    return it->second;
}

std::uint32_t SupportUpgradeTable::GetExpCountByItemId(std::uint32_t itemId) {
    switch (itemId) {
        case SMALL_EXP_POTION:
            return SMALL_EXP_COUNT;
        case MIDDLE_EXP_POTION:
            return MIDDLE_EXP_COUNT;
        case LARGE_EXP_POTION:
            return LARGE_EXP_COUNT;
        default:
            // Any item other than the potions ends here: 100025 gives 440, an unknown id 0.
            return GetStoryExpCount(itemId);
    }
}

std::uint32_t SupportUpgradeTable::GetStoryExpCount(std::uint32_t id) {
    static const std::unordered_map<std::uint32_t, std::uint32_t> StoryExpCount{
        {100023, 160}, {100024, 180}, {100025, 440}, {100026, 600}, {100029, 160}, {100030, 180},
        {100031, 440}, {100032, 600}, {100033, 160}, {100034, 180}, {100035, 440}, {100036, 600}};
    auto it = StoryExpCount.find(id);
    return it == StoryExpCount.end() ? 0 : it->second;
}

}  // namespace Orvex::Config
