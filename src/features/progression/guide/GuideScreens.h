// The screens the guide triggers and notices look at: the main menu as the main-menu group holds it
// and the battle HUD as the battle group's current menu, both found by their registered roles.
#pragma once

namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Guide::GuideScreens {

// The main menu in the main-menu group's stack (shown or not); null without one.
UI::MenuBase* MainMenu();
// The main menu when its object is active in the scene; else null.
UI::MenuBase* ShownMainMenu();
// The battle HUD in the battle group's stack; null without one.
UI::MenuBase* BattleMenu();
// The battle HUD when it is the battle group's current menu.
UI::MenuBase* CurrentBattleMenu();

}  // namespace Orvex::Guide::GuideScreens
