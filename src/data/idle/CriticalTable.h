// Bands of nominal critical chance: a chance above a band's Minimum, up to the next band's Minimum,
// gets the band's Seed, the probability a critical gains per attempt since the last critical.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "Configs/Critical.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class CriticalTable final : public ConfigSingleton<CriticalTable, Critical> {
public:
    ORVEX_CONFIG_TABLE(CriticalTable)

    // Orders the bands by Minimum; a Minimum met twice fails.
    void Prepare() override;

    // The Seed of the band with the greatest Minimum strictly below chance. Throws when no band lies
    // below it (chance at or below the lowest Minimum, an empty table, NaN).
    float GetCriticalSeedByCriticalChance(float chance) const;
    // The same without the error: nothing when no band lies below the chance, which the critical-hit
    // test reads as no critical.
    std::optional<float> FindCriticalSeed(float chance) const;

private:
    std::vector<std::pair<float, float>> _cachedChanceTable;  // Minimum -> Seed, ascending Minimum
};

}  // namespace Orvex::Config
