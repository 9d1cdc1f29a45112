// The duel state, one member per field of the duel record.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class UserData;

class PVPData final {
public:
#define ORVEX_PVP_DATA_MEMBERS(X)            \
    X(R, bool, InArena, false)               \
    X(R, std::int32_t, ArenaRefreshTimes, 0) \
    X(R, std::uint32_t, CurrentOpponent, 0)  \
    X(R, std::uint32_t, ChanceBuyTimes, 0)   \
    X(R, std::uint32_t, SuccessiveWin, 0)    \
    X(R, std::uint32_t, CurrentOpponent2, 0) \
    X(R, std::uint32_t, CurrentOpponent3, 0) \
    X(V, std::int32_t, BestRank, 0)

    PVPData();
    ORVEX_RECORD_MEMBERS(ORVEX_PVP_DATA_MEMBERS)

    // The duel's chosen opponent: not in the record, so the record's copies keep them.
    std::shared_ptr<UserData> CurrentOpponentData;
    std::int32_t CurrentOpponentIndex = 0;
};

}  // namespace Orvex::Data
