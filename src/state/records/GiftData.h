// One commodity of a shop with the purchases made of it.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class GiftData final {
public:
#define ORVEX_GIFT_DATA_MEMBERS(X)    \
    X(V, std::uint32_t, ID, 0)        \
    X(R, std::int32_t, BoughtTime, 0) \
    X(V, std::int32_t, Turn, 0)

    GiftData();
    ORVEX_RECORD_MEMBERS(ORVEX_GIFT_DATA_MEMBERS)
};

}  // namespace Orvex::Data
