// The black market's and the limited gifts' services for the other screens.
#pragma once

#include <cstdint>

namespace Orvex::BlackMarket {

struct BlackMarketFeature {
    static void Install();
    // Whether a limited gift on offer now holds the item among its rewards.
    static bool LimitGiftAvailable(std::uint32_t itemId);
};

}  // namespace Orvex::BlackMarket
