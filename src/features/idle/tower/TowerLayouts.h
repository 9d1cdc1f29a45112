// The tower mode's menu resources: "TestTowerMenu", "TestTowerBattleMenu", "TowerOfflineReward" and
// "TowerUpperBar".
#pragma once

namespace Orvex::Tower::TowerLayouts {

// Registers the four menus once; later calls do nothing.
void RegisterMenus();

}  // namespace Orvex::Tower::TowerLayouts
