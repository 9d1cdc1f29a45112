#include "data/idle/TowerHeroUpgradeTable.h"

#include <stdexcept>

#include "data/hero/HeroUpgradeTable.h"

namespace Orvex::Config {

void TowerHeroUpgradeTable::Prepare() {
  _row = &Contents().At(1);
  _ranks = UpgradePropertyRanks(*_row);
}

std::vector<std::uint32_t> TowerHeroUpgradeTable::GetBuffsIdByLevel() const {
  auto heroUpgrade = HeroUpgradeTable::Instance();
  if (heroUpgrade == nullptr) throw std::runtime_error("HeroUpgrade is not loaded");
  return heroUpgrade->GetBuffsIdByLevel(4);
}

}  // namespace Orvex::Config
