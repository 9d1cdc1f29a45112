/*
 * Draws chest rewards by weight. Preparation turns the possibilities of a chest's groups into
 * running sums, and a draw takes the first group whose sum lies above a random number. The
 * overloads for several chests repeat this per entry and merge the items into one map. Rows and
 * groups are looked up by address, so they must be the table's own objects.
 */
#include "data/modes/ChestConfigTable.h"

#include <cmath>
#include <stdexcept>

#include "data/idle/RandomSource.h"
#include "data/modes/PreparedPart.h"
#include "platform/base/ArgumentException.h"
#include "platform/base/NumberFormat.h"

namespace Orvex::Config {

void ChestConfigTable::Prepare() {
    _chests.clear();
    _groups.clear();
    for (const auto& e : Contents()) {
        ChestCache& cache = _chests[&e.value()];
        cache.Id = e.key();
        float sum = 0.0f;
        for (const Treasure& group : e.value().treasure()) {
            Rewards& rewards = _groups[&group];
            for (const auto& item : group.itemgroup())
                rewards.emplace_back(item.itemid(), item.itemcount());
            // Possibilities 0.2, 0.3 and 0.5 give thresholds of about 0.2, 0.5 and 1.
            sum += group.possibility();
            for (const auto& [threshold, earlier] : cache.Thresholds) {
                // A group that leaves the sum unchanged, such as one with possibility 0 after
                // another group, fails here. A first group with possibility 0 passes with
                // threshold 0, which a draw of 0 or more never selects.
                if (threshold == sum) {
                    throw platform::ArgumentException(
                        "An item with the same key has already been added. Key: " +
                        platform::NumberFormat::Format(sum));
                }
            }
            cache.Thresholds.emplace_back(sum, &group);
        }
    }
}

const ChestConfigTable::ChestCache& ChestConfigTable::Cache(const OneChestConfig& row) const {
    return PreparedPart(_chests, row, "ChestConfig row");
}

const ChestConfigTable::Rewards& ChestConfigTable::GetRewards(const Treasure& group) const {
    return PreparedPart(_groups, group, "ChestConfig group");
}

const ChestConfigTable::Rewards& ChestConfigTable::GetRewards(const OneChestConfig& row,
                                                              Data::RandomSource& random) const {
    const ChestCache& cache = Cache(row);
    // Narrowing to float can round a draw just below 1 up to 1.0f, which a last threshold of 1
    // does not exceed; the fallback below covers that.
    const auto r = static_cast<float>(random.NextDouble());
    for (const auto& [threshold, group] : cache.Thresholds) {
        if (threshold > r)
            return GetRewards(*group);
    }
    // Applies only when the possibilities add up to 1 within the tolerance, and picks the last
    // group with a positive possibility. A chest without groups, or with a total further from 1
    // that the draw reaches, ends in the throw.
    if (!cache.Thresholds.empty() &&
        std::fabs(cache.Thresholds.back().first - 1.0f) <= kWholeTolerance) {
        for (auto it = cache.Thresholds.rbegin(); it != cache.Thresholds.rend(); ++it) {
            if (it->second->possibility() > 0.0f)
                return GetRewards(*it->second);
        }
    }
    throw std::logic_error("Sequence contains no matching element");
}

ChestConfigTable::RewardMap ChestConfigTable::GetRewards(const ChestList& chests,
                                                         Data::RandomSource& random) const {
    RewardMap rewards;
    for (const auto& [type, n] : chests) {
        // Each entry gets one draw, multiplied by its n: an entry of 3 chests yields one group's
        // items three times, not three separate draws. Two entries of the same type draw twice.
        for (const auto& [item, count] : GetRewards(GetChestByQuality(type), random)) {
            // 64-bit products and sums that wrap, formed unsigned.
            const auto product = static_cast<std::uint64_t>(count) *
                                 static_cast<std::uint64_t>(static_cast<std::int64_t>(n));
            // A new item starts at 0, so first and repeated finds share the same addition.
            auto [it, added] = rewards.try_emplace(item, 0);
            it.value() =
                static_cast<std::int64_t>(static_cast<std::uint64_t>(it->second) + product);
        }
    }
    return rewards;
}

ChestConfigTable::RewardMap ChestConfigTable::GetRewards(
    const platform::OrderedMap<std::uint32_t, std::int32_t>& chests,
    Data::RandomSource& random) const {
    // The map's order is kept, and it decides which entry takes which number from the random
    // source.
    return GetRewards(ChestList(chests.begin(), chests.end()), random);
}

}  // namespace Orvex::Config
