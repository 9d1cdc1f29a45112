// The town's wiring: the main menu's and bottom bar's screens and roles, the town scene behind the
// app's town seam, the building widgets' watcher of the player's building records, and the fight and
// town entries of the menu framework's seams. The executable installs it once per run; tests as they
// need.
#pragma once

#include <cstdint>

namespace platform {
class GameObject;
}

namespace Orvex::Hub {

class MainScene;

class HubFeature {
public:
    static void Install();
    // Removes what Install set (tests).
    static void Uninstall();
    static void RegisterMenus();
    // The side-mode lists "PlayMethod" and "PlayMethod2".
    static void RegisterPlayMethodMenus();
    static void RegisterSettingMenu();  // "SettingMenu"
    // The building page ("BuildingUpgradeMenu").
    static void RegisterBuildingMenus();
    // The town widget of building `type` under its main-menu button.
    static void BuildBuildingWidget(platform::GameObject* parent, std::uint32_t type);
    // The routes' follow-ups on the building page; other menus' stay with the handler before.
    static void InstallBuildingRoutes();
    // The town's component and content on a loaded town scene: the camera with its field-of-view
    // adapter, the four corners of its area and the nine buildings with their colliders on the layer
    // "MenuScene".
    static MainScene* BuildTown();
    // After a building reply: the town widget's timer and reward, when the main menu holds one.
    static void OnBuildingChanged(std::uint32_t buildingId, bool upgradeStarted);
};

}  // namespace Orvex::Hub
