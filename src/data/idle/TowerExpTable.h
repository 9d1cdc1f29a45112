// The tower's idle-experience multiplier by magic cores spent: each row is a tier that applies from
// its Cost on; the multiplier never lowers experience.
#pragma once

#include <utility>
#include <vector>

#include "Configs/TowerExp.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TowerExpTable final : public ConfigSingleton<TowerExpTable, TowerExp> {
public:
    ORVEX_CONFIG_TABLE(TowerExpTable)

    // Lists the tiers in stored order; a Cost met twice fails.
    void Prepare() override;

    // The ExpMultiple of the last tier in stored order whose Cost is at most cost, and at least 1.
    double GetExpMultiple(double cost) const;

private:
    std::vector<std::pair<double, double>>
        _cachedMultipleByCost;  // Cost -> ExpMultiple, stored order
};

}  // namespace Orvex::Config
