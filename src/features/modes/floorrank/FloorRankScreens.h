// The floor ranking's installation: the menu "FloorTimeRankMenu" built in code with its standard
// loadout, rows and message panel. The executable and the tests call Install.
#pragma once

namespace Orvex::FloorRank {

struct FloorRankScreens {
    static void Install();
};

}  // namespace Orvex::FloorRank
