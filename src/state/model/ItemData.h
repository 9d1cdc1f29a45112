// One stack of an item the player holds.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ItemData final {
public:
#define ORVEX_ITEM_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)     \
    X(R, std::int64_t, Count, 0)

    ItemData();
    ORVEX_RECORD_MEMBERS(ORVEX_ITEM_DATA_MEMBERS)
};

}  // namespace Orvex::Data
