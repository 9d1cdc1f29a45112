/*
 * Copies the rows into cost and multiplier pairs once, then scans them for each query; before
 * Prepare the list is empty and the multiplier is 1.
 */
#include "data/idle/TowerExpTable.h"

#include <algorithm>
#include <unordered_map>

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void TowerExpTable::Prepare() {
    // Serves only to reject a repeated cost; the vector keeps the stored order that the look-up
    // depends on.
    std::unordered_map<double, double> seen;
    for (const auto& e : Contents()) {
        UniqueKey::Add(seen, e.value().cost(), e.value().expmultiple());
        _cachedMultipleByCost.emplace_back(e.value().cost(), e.value().expmultiple());
    }
}

double TowerExpTable::GetExpMultiple(double cost) const {
    double multiple = 0;
    for (const auto& [tierCost, tierMultiple] : _cachedMultipleByCost) {
        if (tierCost <= cost)
            multiple = tierMultiple;  // rows out of Cost order: the last qualifying wins
    }
    return std::max(1.0, multiple);
}

}  // namespace Orvex::Config
