// One event an analytics, attribution or offerwall stand-in recorded: its name, category, parameters
// and value as they were given.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdk/EventParams.h"

namespace platform::sdk {

struct TrackedEvent {
    std::string Name;
    std::string Category;
    EventParams Params;
    std::int64_t Value = 0;
};

}  // namespace platform::sdk
