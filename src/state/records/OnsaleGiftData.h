// The gifts on sale under one key.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class OnsaleGiftData final {
public:
#define ORVEX_ONSALE_GIFT_DATA_MEMBERS(X) X(V, std::uint32_t, Key, 0)

    OnsaleGiftData();
    ORVEX_RECORD_MEMBERS(ORVEX_ONSALE_GIFT_DATA_MEMBERS)
};

}  // namespace Orvex::Data
