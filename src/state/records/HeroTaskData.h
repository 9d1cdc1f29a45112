// One hero task line: its id, current step (0 for none) and progress.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class HeroTaskData final {
public:
#define ORVEX_HERO_TASK_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Id, 0)          \
    X(R, std::uint32_t, TaskId, 0)      \
    X(R, std::int32_t, Progress, 0)

    HeroTaskData();
    ORVEX_RECORD_MEMBERS(ORVEX_HERO_TASK_DATA_MEMBERS)
};

}  // namespace Orvex::Data
