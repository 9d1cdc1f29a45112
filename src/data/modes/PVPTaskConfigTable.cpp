/*
 * Computes what a player earns for climbing the duel ranking, as the difference between two
 * running totals counted from kClimbStart. Rows must be stored from the highest rank number down,
 * with keys running 1, 2, 3 without gaps, and Prepare must have run, since GetTotalReward needs
 * the band's key.
 */
#include "data/modes/PVPTaskConfigTable.h"

#include <stdexcept>
#include <string>

#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

void PVPTaskConfigTable::Prepare() {
    _keys.clear();
    for (const auto& entry : Contents())
        _keys[&entry.value()] = entry.key();
}

const PVPTaskEntry& PVPTaskConfigTable::GetEntry(std::int32_t rank) const {
    if (Contents().empty())
        throw std::logic_error("Sequence contains no elements");
    if (rank > Contents().EntryAt(0).value().rank())
        throw std::runtime_error("排名不可为" + std::to_string(rank));
    // The last match wins: with ranks 101, 50 and 10, rank 30 gives the 50 row. The check above
    // ensures the first row matches, so this never stays null.
    const PVPTaskEntry* found = nullptr;
    for (const auto& entry : Contents()) {
        if (entry.value().rank() >= rank)
            found = &entry.value();
    }
    return *found;
}

float PVPTaskConfigTable::GetTotalReward(std::int32_t rank) const {
    const PVPTaskEntry& band = GetEntry(rank);
    const std::uint32_t bandKey = Key(band);
    std::int32_t upper = kClimbStart;
    float sum = 0.0f;
    for (std::uint32_t key = 1; key < bandKey; ++key) {
        const PVPTaskEntry& next = Contents().At(key + 1);
        const PVPTaskEntry& row = Contents().At(key);
        // With kClimbStart 101, those ranks and counts 1 and 2, rank 30 totals 50 * 1 + 21 * 2 =
        // 92.
        sum += static_cast<float>(upper - 1 - next.rank()) * row.count();
        upper = next.rank() + 1;
    }
    return sum + static_cast<float>(upper - rank) * band.count();
}

std::int64_t PVPTaskConfigTable::GetRewardCount(std::int32_t previousRank,
                                                std::int32_t currentRank) const {
    const std::int32_t previous = previousRank == 0 ? kClimbStart : previousRank;
    if (currentRank >= previous)
        return 0;
    // Only the earlier total is truncated before subtracting: 92.6 and 95.5 give 3, not 2.
    const auto before = static_cast<std::int64_t>(GetTotalReward(previous));
    const float now = GetTotalReward(currentRank);
    return static_cast<std::int64_t>(now - static_cast<float>(before));
}

std::uint32_t PVPTaskConfigTable::Key(const PVPTaskEntry& entry) const {
    return PreparedPart(_keys, entry, "PVPTaskEntry");
}

}  // namespace Orvex::Config
