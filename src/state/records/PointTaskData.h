// One point-activity task: its id and progress.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class PointTaskData final {
public:
#define ORVEX_POINT_TASK_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Id, 0)           \
    X(R, std::int32_t, Progress, 0)

    PointTaskData();
    ORVEX_RECORD_MEMBERS(ORVEX_POINT_TASK_DATA_MEMBERS)
};

}  // namespace Orvex::Data
