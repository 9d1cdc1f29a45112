// The player's story progress: the active branch chapter (0 for none) and the finished branches
// (a branch is a chapter id divided by 1000).
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class PlotData final {
public:
#define ORVEX_PLOT_DATA_MEMBERS(X)        \
    X(R, std::uint32_t, MainActive, 0)    \
    X(R, std::uint32_t, BranchActive, 0)  \
    X(C, std::uint32_t, BranchFinished, ) \
    X(R, bool, IsBranchSuccess, false)

    PlotData();
    ORVEX_RECORD_MEMBERS(ORVEX_PLOT_DATA_MEMBERS)
};

}  // namespace Orvex::Data
