// One activity shop: its key and current turn.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ActivityShopData final {
public:
#define ORVEX_ACTIVITY_SHOP_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Key, 0)             \
    X(R, std::int32_t, CurrentTurn, 0)

    ActivityShopData();
    ORVEX_RECORD_MEMBERS(ORVEX_ACTIVITY_SHOP_DATA_MEMBERS)
};

}  // namespace Orvex::Data
