/*
 * Prepare builds an index by rank once, so each lookup is a single map search with the
 * highest-keyed row as the fallback.
 */
#include "data/social/GuildBossRewardTable.h"

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void GuildBossRewardTable::Prepare() {
    _cachedConfigs.clear();
    // Cleared up front so that an empty table leaves null here, not a row from an earlier load.
    _highestKey = nullptr;
    std::map<std::int32_t, const OneRankReward*> byKey;
    for (const auto& e : Contents())
        byKey[e.key()] = &e.value();
    for (const auto& [key, row] : byKey)
        UniqueKey::Add(_cachedConfigs, row->rank(), row);
    if (!byKey.empty())
        _highestKey = byKey.rbegin()->second;
}

const OneRankReward* GuildBossRewardTable::GetRewardConfigByRank(std::int32_t rank) const {
    const auto it = _cachedConfigs.find(rank);
    return it != _cachedConfigs.end() ? it->second : _highestKey;
}

}  // namespace Orvex::Config
