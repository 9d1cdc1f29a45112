// The hub's bars and layers: the upper bar, the button layer, the main menu's frame and side bar, and
// the announcements: their layouts, roles and the seams of the menu framework and start-up they fill.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Hub {
class MainMenuLogic;
}

namespace Orvex::Hub::HubBars {

void Install();
void Uninstall();  // tests

// The main menu's communication frame with its side bar, laid out below the menu's root, and set up
// when the menu starts.
void BuildMainMenuFrame(platform::GameObject& mainMenu);
void InitMainMenuFrame(MainMenuLogic& menu);
// The battle HUD's frame with the battle side bar, laid out below the HUD's root; it sets itself up
// when the HUD starts and at each activation.
void BuildBattleHudFrame(platform::GameObject& hud);

}  // namespace Orvex::Hub::HubBars
