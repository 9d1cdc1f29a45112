// The market's screens: the menus it registers for the menu framework.
#pragma once

namespace Orvex::Market {

struct MarketFeature {
    static void Install();
};

}  // namespace Orvex::Market
