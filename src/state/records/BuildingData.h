// One town building: id (2 Smithy, 3 Castle, 4 Tavern, 5 Library, 6 Vault), level, expansions,
// the start of a running upgrade, the end of the running or last finished one and the last
// collection of its production. The zero date means unset.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class BuildingData final {
public:
#define ORVEX_BUILDING_DATA_MEMBERS(X)           \
    X(V, std::uint32_t, ID, 0)                   \
    X(R, std::uint32_t, Level, 0)                \
    X(R, std::int32_t, ExpandTimes, 0)           \
    X(V, platform::DateTime, StartUpgradeTime, ) \
    X(V, platform::DateTime, LastRewardTime, )   \
    X(V, platform::DateTime, EndUpgradeTime, )

    BuildingData();
    ORVEX_RECORD_MEMBERS(ORVEX_BUILDING_DATA_MEMBERS)
};

}  // namespace Orvex::Data
