/*
 * Flattens the bands into a sorted vector once, in Prepare, so that each lookup is a short
 * ascending scan; before Prepare has run the vector is empty and no chance finds a band.
 */
#include "data/idle/CriticalTable.h"

#include <map>
#include <stdexcept>

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void CriticalTable::Prepare() {
    std::map<float, float> sorted;  // Minimum -> Seed
    for (const auto& e : Contents())
        UniqueKey::Add(sorted, e.value().minimum(), e.value().seed());
    _cachedChanceTable.assign(sorted.begin(), sorted.end());
}

std::optional<float> CriticalTable::FindCriticalSeed(float chance) const {
    std::optional<float> seed;
    for (const auto& [minimum, bandSeed] : _cachedChanceTable) {
        // With Minimums 0.25 and 0.5, a chance of 0.5 keeps the Seed of 0.25. The negated test
        // also stops at once on NaN.
        if (!(minimum < chance))
            break;  // ascending: no later band lies below the chance either
        seed = bandSeed;
    }
    return seed;
}

float CriticalTable::GetCriticalSeedByCriticalChance(float chance) const {
    if (auto seed = FindCriticalSeed(chance))
        return *seed;
    throw std::runtime_error("Sequence contains no matching element");
}

}  // namespace Orvex::Config
