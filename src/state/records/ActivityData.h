// The server record of one configured activity.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ActivityData final {
public:
#define ORVEX_ACTIVITY_DATA_MEMBERS(X) X(V, std::uint32_t, ID, 0)

    ActivityData();
    ORVEX_RECORD_MEMBERS(ORVEX_ACTIVITY_DATA_MEMBERS)
};

}  // namespace Orvex::Data
