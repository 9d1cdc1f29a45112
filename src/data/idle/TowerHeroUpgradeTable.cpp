/*
 * Prepares the rank curve that the header's inline look-ups read; Prepare must come before
 * GetProperties, which dereferences the row pointer set here.
 */
#include "data/idle/TowerHeroUpgradeTable.h"

#include "data/hero/HeroUpgradeTable.h"
#include "data/idle/TowerLoadedTable.h"

namespace Orvex::Config {

void TowerHeroUpgradeTable::Prepare() {
    _row = &Contents().At(1);
    _ranks = UpgradePropertyRanks(*_row);
}

std::vector<std::uint32_t> TowerHeroUpgradeTable::GetBuffsIdByLevel() const {
    return TowerLoadedTable::Of<HeroUpgradeTable>()->GetBuffsIdByLevel(4);
}

}  // namespace Orvex::Config
