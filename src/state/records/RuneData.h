// One owned rune: id (0: no research), research start and whether the research is done.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class RuneData final {
public:
#define ORVEX_RUNE_DATA_MEMBERS(X)        \
    X(V, std::uint32_t, ID, 0)            \
    X(V, platform::DateTime, StartTime, ) \
    X(V, bool, IsDone, false)

    RuneData();
    ORVEX_RECORD_MEMBERS(ORVEX_RUNE_DATA_MEMBERS)
};

}  // namespace Orvex::Data
