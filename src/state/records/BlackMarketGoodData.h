// One good of the black market.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class BlackMarketGoodData final {
public:
#define ORVEX_BLACK_MARKET_GOOD_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)                  \
    X(R, bool, IsBought, false)

    BlackMarketGoodData();
    ORVEX_RECORD_MEMBERS(ORVEX_BLACK_MARKET_GOOD_DATA_MEMBERS)
};

}  // namespace Orvex::Data
