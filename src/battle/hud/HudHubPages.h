// The page of the town's activity hub the battle HUD sends the player to, installed by the
// activities feature (the hub's class lives above the battle layer).
#pragma once

#include <functional>

namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Data::HudHubPages {

using TurnPage = std::function<void(UI::MenuBase& hub)>;

void InstallMonthCardPage(TurnPage turn);
// The opened hub turned to its month-card page; logged and left on its own page without an install.
void ShowMonthCardPage(UI::MenuBase& hub);
// The same for the season card (the market's season card opens the hub on it).
void InstallSeasonCardPage(TurnPage turn);
void ShowSeasonCardPage(UI::MenuBase& hub);

}  // namespace Orvex::Data::HudHubPages
