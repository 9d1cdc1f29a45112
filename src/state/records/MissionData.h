// One dispatch mission: its id, its state (0 free, 2 collectable, others running), the supporters
// sent on it, when it ends, how many extra rewards it earned (-1 not known yet) and the two extra
// rewards the server picked.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Config {
class ItemInfo;
}

namespace Orvex::Data {

class MissionData final {
public:
#define ORVEX_MISSION_DATA_MEMBERS(X)        \
    X(V, std::uint32_t, MissionId, 0)        \
    X(R, std::int32_t, MissionFlag, 0)       \
    X(C, std::uint32_t, Supporters, )        \
    X(V, platform::DateTime, CompleteTime, ) \
    X(V, std::int32_t, MissionReward, 0)     \
    X(N, Config::ItemInfo, Reward1, )        \
    X(N, Config::ItemInfo, Reward2, )

    MissionData();
    ORVEX_RECORD_MEMBERS(ORVEX_MISSION_DATA_MEMBERS)
};

}  // namespace Orvex::Data
