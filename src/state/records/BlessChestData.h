// One blessing chest.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class BlessChestData final {
public:
#define ORVEX_BLESS_CHEST_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)            \
    X(V, bool, IsShow, false)

    BlessChestData();
    ORVEX_RECORD_MEMBERS(ORVEX_BLESS_CHEST_DATA_MEMBERS)
};

}  // namespace Orvex::Data
