// Per band of floors, the pools a tower box's three offers are drawn from: weapon ids, skill ids and
// weighted supporter qualities. The game server fills the boxes; the client holds the rule.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Configs/TowerChestDrop.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class TowerChestDropTable final : public ConfigSingleton<TowerChestDropTable, TowerChestDrop> {
public:
    ORVEX_CONFIG_TABLE(TowerChestDropTable)

    // Sums every row's supporter weights; a sum beyond 32 bits fails.
    void Prepare() override;

    // The row whose band holds floor (the last in stored order with Floor <= floor); throws when none.
    const OneLevelTowerChestDrop& GetConfigByFloor(std::uint32_t floor) const;

    // At most three different positions of the group, in random order; an empty group gives none.
    static std::vector<std::uint32_t> PickThreeWeapon(
        const OneLevelTowerChestDrop& row,
        Data::RandomSource& random = Data::RandomSource::Flint());
    static std::vector<std::uint32_t> PickThreeSkill(
        const OneLevelTowerChestDrop& row,
        Data::RandomSource& random = Data::RandomSource::Flint());
    // One quality of SupporterGroup by weight; the first entry when the weights never reach the draw.
    // Throws for an empty group.
    std::int32_t RandomSupporterQuality(
        const OneLevelTowerChestDrop& row,
        Data::RandomSource& random = Data::RandomSource::Flint()) const;
    // The ids of at most three supporters of exactly that quality, drawn from the supporter table;
    // throws the supporter table's error when no supporter has it.
    static std::vector<std::uint32_t> PickThreeSupporter(
        std::int32_t quality, Data::RandomSource& random = Data::RandomSource::Flint());

    // The prepared weight sum of a row (_totalSupporterPossibility); 0 for a row this table did not prepare.
    std::int32_t TotalSupporterPossibility(const OneLevelTowerChestDrop& row) const;

private:
    std::unordered_map<const OneLevelTowerChestDrop*, std::int32_t> _totalSupporterPossibility;
};

}  // namespace Orvex::Config
