// One good of the black market: what is sold, how many, its currency, price and discount (tenths
// paid), and whether the player bought it.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class BlackMarketGoodData final {
public:
#define ORVEX_BLACK_MARKET_GOOD_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Good, 0)                \
    X(V, std::int64_t, Count, 0)                \
    X(V, std::uint32_t, CoinType, 0)            \
    X(V, std::int64_t, Price, 0)                \
    X(V, std::int32_t, Discount, 10)            \
    X(R, bool, IsSold, false)

    BlackMarketGoodData();
    ORVEX_RECORD_MEMBERS(ORVEX_BLACK_MARKET_GOOD_DATA_MEMBERS)
};

}  // namespace Orvex::Data
