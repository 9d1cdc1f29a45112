/*
 * Finds the duel band for a rank by scanning the rows, and serves each band's key and rewards from
 * a cache built by Prepare. The cache is keyed by row address, so Id, RewardIds and RewardCounts
 * need a band reference taken from this table, after Prepare; an equal copy has another address.
 * GetRewards reads the band itself and works without the cache.
 */
#include "data/modes/PVPConfigTable.h"

#include <stdexcept>

#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

void PVPConfigTable::Prepare() {
    _bands.clear();
    for (const auto& entry : Contents()) {
        BandCache cache;
        cache.Id = entry.key();
        for (const auto& reward : entry.value().reward()) {
            cache.RewardIds.push_back(reward.itemid());
            cache.RewardCounts.push_back(reward.itemcount());
        }
        _bands[&entry.value()] = std::move(cache);
    }
}

const PVPLevelConfig* PVPConfigTable::GetPVPLevel(std::int32_t rank) const {
    if (rank == 0)
        return nullptr;
    for (const auto& entry : Contents()) {
        // Where bands overlap, the earlier row wins.
        if (Matches(entry.value(), rank))
            return &entry.value();
    }
    return nullptr;
}

bool PVPConfigTable::Matches(const PVPLevelConfig& band, std::int32_t rank) {
    // Without this check protobuf would hand back a default Rank, and the band would be compared
    // against its default bounds.
    if (!band.has_rank())
        throw std::logic_error("Object reference not set to an instance of an object.");
    // Floats hold whole numbers exactly up to 16777216; rank 16777217 would compare as 16777216.
    const float position = static_cast<float>(rank);
    return position >= band.rank().start() && position <= band.rank().end();
}

std::string PVPConfigTable::GetDescription(const PVPLevelConfig& band) const {
    return GetTranslation(band.description());
}

std::vector<std::pair<std::uint32_t, std::int64_t>> PVPConfigTable::GetRewards(
    const PVPLevelConfig& band) {
    std::vector<std::pair<std::uint32_t, std::int64_t>> rewards;
    for (const auto& reward : band.reward())
        rewards.emplace_back(reward.itemid(), reward.itemcount());
    return rewards;
}

std::uint32_t PVPConfigTable::Id(const PVPLevelConfig& band) const {
    return PreparedPart(_bands, band, "PVPLevelConfig").Id;
}

const std::vector<std::uint32_t>& PVPConfigTable::RewardIds(const PVPLevelConfig& band) const {
    return PreparedPart(_bands, band, "PVPLevelConfig").RewardIds;
}

const std::vector<std::int64_t>& PVPConfigTable::RewardCounts(const PVPLevelConfig& band) const {
    return PreparedPart(_bands, band, "PVPLevelConfig").RewardCounts;
}

}  // namespace Orvex::Config
