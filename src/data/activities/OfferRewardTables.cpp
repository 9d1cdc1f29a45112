/*
 * Judges growth steps on each call against the character, while the invitation and charge tables
 * fill caches in Prepare that their getters then read. Prepare therefore has to run first, and
 * again after the contents change, because the charge cache holds pointers into the table's own
 * rows.
 */
#include "data/activities/OfferRewardTables.h"

#include "data/core/ICharacterData.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportTable.h"
#include "data/idle/TowerLoadedTable.h"

namespace Orvex::Config {

bool GrowthRewardTable::CanGetReward(std::int32_t currentProgress,
                                     const Data::ICharacterData& cData,
                                     const ItemInfo*& reward) const {
    // Progress 0 looks up key 2, the first step, because key 1 is the price entry.
    const auto* entry = Contents().Find(static_cast<std::uint32_t>(currentProgress + 2));
    reward = nullptr;
    if (entry == nullptr)
        return false;
    const std::uint32_t level = cData.GetLevel()[0];
    const std::uint32_t rank = cData.GetRank();
    const auto& step = entry->value();
    reward = &step.reward();
    // Rank counts only at an equal level: for a step at level 30 and rank 2, level 31 with rank 0
    // passes and level 30 with rank 1 fails.
    if (step.level() != level)
        return step.level() < level;
    return rank >= step.rank();
}

void InviteRewardTable::Prepare() {
    _cachedKeys.clear();
    for (const auto& e : Contents())
        _cachedKeys.push_back(e.key());
}

std::int32_t InviteRewardTable::GetInviteRequirement(std::int32_t index) const {
    const std::int32_t n = index < 1 ? 1 : index;
    if (static_cast<std::size_t>(n) > _cachedKeys.size())
        ThrowMissing(n, "没有第", "条好友邀请奖励配置");
    return _cachedKeys[static_cast<std::size_t>(n - 1)];
}

void ChargeRewardTable::Prepare() {
    _cachedItemRewards.clear();
    const auto items = TowerLoadedTable::Of<ItemTable>();
    for (const auto& e : Contents()) {
        if (items->Contents().Contains(e.value().item()))
            _cachedItemRewards.push_back(&e.value());
    }
    _supporterReward = Contents().At(1).item();
}

const OneSupporter& ChargeRewardTable::SupporterReward() const {
    return TowerLoadedTable::Of<SupportTable>()->GetSupporterConfigById(_supporterReward);
}

}  // namespace Orvex::Config
