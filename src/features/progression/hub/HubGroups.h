// The menu groups as the hub's bars see them: whether the town screen is up (the main-menu group's
// root active), and the groups' depths.
#pragma once

namespace Orvex::UI {
class UIManager;
}

namespace Orvex::Hub::HubGroups {

// The main-menu group's root is active: the town is shown, not a battle.
bool TownShown();
// The main-menu group when the town is shown, else the battle group; null without one.
UI::UIManager* CurrentScreenGroup();
// The name of the main-menu group's current menu; empty without one.
const char* CurrentMainMenuName();

}  // namespace Orvex::Hub::HubGroups
