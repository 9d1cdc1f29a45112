// State of the second activity family: the ticket count (item 300003), today's ticket, the two
// challenge success counters and the claimed bonus rewards.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ActivityData2 final {
public:
#define ORVEX_ACTIVITY_DATA2_MEMBERS(X)     \
    X(R, std::int32_t, TicketCount, 0)      \
    X(R, bool, IsTicketGet, false)          \
    X(R, std::int32_t, RaidSuccess, 0)      \
    X(R, std::int32_t, FreeSuccessCount, 0) \
    X(R, std::int32_t, BonusRewardGet, 0)

    ActivityData2();
    ORVEX_RECORD_MEMBERS(ORVEX_ACTIVITY_DATA2_MEMBERS)
};

}  // namespace Orvex::Data
