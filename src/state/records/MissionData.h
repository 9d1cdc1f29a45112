// One dispatch mission: when it ends and its state (0 free, 2 collectable, others running).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class MissionData final {
public:
#define ORVEX_MISSION_DATA_MEMBERS(X)        \
    X(V, platform::DateTime, CompleteTime, ) \
    X(R, std::int32_t, MissionFlag, 0)

    MissionData();
    ORVEX_RECORD_MEMBERS(ORVEX_MISSION_DATA_MEMBERS)
};

}  // namespace Orvex::Data
