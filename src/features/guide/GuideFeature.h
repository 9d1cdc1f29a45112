// The guide feature's wiring: the player state's unlock watchers, the main menu's and the battle's
// reach to the trigger passes and new-function checks, the two managers the app adds by name and
// the notice and secretary menus. The executable installs it once per run; tests as they need.
#pragma once

namespace Orvex::Guide {

class GuideFeature {
public:
    static void Install();
    // Removes what Install set (tests).
    static void Uninstall();
};

}  // namespace Orvex::Guide
