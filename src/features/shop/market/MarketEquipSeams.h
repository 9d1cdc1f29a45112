// What the market answers the equipment screens: the fashion preview's switch to the market's
// fashion tab.
#pragma once

namespace Orvex::Market {

struct MarketEquipSeams {
    static void Install();
    // Removes what Install set (tests).
    static void Uninstall();
};

}  // namespace Orvex::Market
