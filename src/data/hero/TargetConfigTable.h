// The floor-target table: goal texts of the early main-mode floors. Each floor below the highest
// target floor is answered with the nearest target above it, while the hero's promotion level is at
// most 2.
#pragma once

#include <cstdint>
#include <vector>

#include "Configs/TargetConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class TargetConfigTable final : public ConfigSingleton<TargetConfigTable, TargetConfig> {
public:
    ORVEX_CONFIG_TABLE(TargetConfigTable)

    // Sorts the rows by Floor (stable) and indexes floors 1 up to one below the highest Floor; a
    // table without rows fails.
    void Prepare() override;

    // The target of the character's floor, or null (promotion level above 2, floor not indexed).
    const OneTargetConfig* GetTargetByFloor(const Data::ICharacterData& cData) const;
    // The target indexed for a floor, or null.
    const OneTargetConfig* GetTargetOfFloor(std::uint32_t floor) const;

private:
    // _cachedTargetsByLevel: position f holds the target of floor f; position 0 stays empty.
    std::vector<const OneTargetConfig*> _cachedTargetsByLevel;
};

}  // namespace Orvex::Config
