/*
 * Answers hunter-mode lookups from the settings row. Recover counts come from an index that
 * Prepare must fill before GetRecoverCountByItemId is called, while the maximum and the extra
 * rewards are read from the row on each call. Both random picks draw from the caller's source, so
 * the number and order of draws affect later results.
 */
#include "data/modes/HunterTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "data/core/ICharacterData.h"
#include "data/idle/RandomSource.h"
#include "data/idle/UniqueKey.h"
#include "platform/base/ArgumentOutOfRangeException.h"

namespace Orvex::Config {

void HunterTable::Prepare() {
    // Emptied first, so preparing again does not collide with keys from the previous run.
    _cachedRecoverConfig.clear();
    for (const auto& recover : HunterConfig().recover()) {
        UniqueKey::Add(_cachedRecoverConfig, recover.item(),
                       static_cast<std::int32_t>(
                           static_cast<std::uint32_t>(static_cast<std::uint64_t>(recover.num()))));
    }
}

std::int32_t HunterTable::GetRecoverCountByItemId(std::uint32_t itemId) const {
    auto it = _cachedRecoverConfig.find(itemId);
    return it == _cachedRecoverConfig.end() ? 0 : it->second;
}

std::int32_t HunterTable::GetMaxHP(const Data::ICharacterData& player) const {
    // Added as unsigned, so an overflowing sum wraps instead of being undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(HunterConfig().apmax()) +
                                     static_cast<std::uint32_t>(player.GetVitalityExpansion()));
}

std::uint32_t HunterTable::GetExtraRewardId(Data::RandomSource& random) const {
    const auto& ids = HunterConfig().rewardid();
    if (ids.empty())
        throw std::invalid_argument("Sequence contains no elements");
    std::vector<std::pair<double, std::uint32_t>> keyed;
    // Each id costs one draw. With keys 0.7, 0.2 and 0.2 the second id wins, because the stable
    // sort keeps ties in list order.
    for (std::uint32_t id : ids)
        keyed.emplace_back(random.NextDouble(), id);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return keyed.front().second;
}

const HunterRaidDifficulty& HunterTable::RandomDifficulty(const HunterRaidInfo& raid,
                                                          Data::RandomSource& random) {
    const std::int32_t index = random.Next(raid.difficulty_size());
    // With no grades, no index passes this check.
    if (index < 0 || index >= raid.difficulty_size())
        throw platform::ArgumentOutOfRangeException("index");
    return raid.difficulty(index);
}

}  // namespace Orvex::Config
