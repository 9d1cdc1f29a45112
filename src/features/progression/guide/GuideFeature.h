// The guide feature's wiring: the guide manager behind the app's, the menu framework's, the player
// state's and the guide triggers' seams, the story player, the player state's unlock watchers, the
// main menu's and the battle's reach to the trigger passes and new-function checks, the managers the
// app adds by name and the overlay, story, notice and secretary menus. The executable installs it
// once per run; tests as they need.
#pragma once

namespace Orvex::Guide {

class GuideFeature {
public:
    static void Install();
    // Removes what Install set (tests).
    static void Uninstall();
};

}  // namespace Orvex::Guide
