// The duel state: the best ranking reached.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class PVPData final {
public:
#define ORVEX_PVP_DATA_MEMBERS(X) X(V, std::int32_t, BestRank, 0)

    PVPData();
    ORVEX_RECORD_MEMBERS(ORVEX_PVP_DATA_MEMBERS)
};

}  // namespace Orvex::Data
