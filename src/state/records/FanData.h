// One follower entry.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class FanData final {
public:
#define ORVEX_FAN_DATA_MEMBERS(X) X(V, std::uint32_t, ID, 0)

    FanData();
    ORVEX_RECORD_MEMBERS(ORVEX_FAN_DATA_MEMBERS)
};

}  // namespace Orvex::Data
