// One guide (tutorial) state: 1 finished, 0 registered and not finished.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class GuideData final {
public:
#define ORVEX_GUIDE_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)      \
    X(R, std::uint32_t, State, 0)

    GuideData();
    ORVEX_RECORD_MEMBERS(ORVEX_GUIDE_DATA_MEMBERS)
};

}  // namespace Orvex::Data
