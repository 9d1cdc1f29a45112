// The tower mode's menu resources: "TestTowerMenu", "TestTowerBattleMenu", "TowerOfflineReward" and
// "TowerUpperBar".
#pragma once

namespace Orvex::Tower::TowerLayouts {

// Registers the four menus; a later call registers them again.
void RegisterMenus();

}  // namespace Orvex::Tower::TowerLayouts
