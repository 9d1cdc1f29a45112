// Per band of floors, the weights with which a tower box becomes a weapon, skill, rune or supporter
// box. The game server types the boxes; the client holds the rule.
#pragma once

#include <cstdint>

#include "Configs/TowerDropProb.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"
#include "data/idle/TowerBoxType.h"

namespace Orvex::Config {

class TowerDropProbTable final : public ConfigSingleton<TowerDropProbTable, TowerDropProb> {
public:
    ORVEX_CONFIG_TABLE(TowerDropProbTable)

    // The row whose band holds floor (the last in stored order with Floor <= floor); throws when none.
    const OneLevelTowerDrop& GetConfigByFloor(std::uint32_t floor) const;

    // One draw over the bands weapon, skill, supporter, then rune (counted only with includeRune).
    // All three counted weights 0 gives Rune, runes excluded or not; a negative total throws.
    static TowerBoxType RandomBoxType(const OneLevelTowerDrop& row, bool includeRune,
                                      Data::RandomSource& random = Data::RandomSource::Flint());
};

}  // namespace Orvex::Config
