// One growth line: its id and the index of the next step to claim.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class GrowthData final {
public:
#define ORVEX_GROWTH_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)       \
    X(R, std::int32_t, Reward, 0)

    GrowthData();
    ORVEX_RECORD_MEMBERS(ORVEX_GROWTH_DATA_MEMBERS)
};

}  // namespace Orvex::Data
