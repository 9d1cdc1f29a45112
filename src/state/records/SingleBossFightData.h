// One single-boss fight: its activity, the boss's health in percent and the defeats.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class SingleBossFightData final {
public:
#define ORVEX_SINGLE_BOSS_FIGHT_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ActivityId, 0)          \
    X(R, float, BossHP, 100)                    \
    X(V, std::int32_t, DefeatedTimes, 0)

    SingleBossFightData();
    ORVEX_RECORD_MEMBERS(ORVEX_SINGLE_BOSS_FIGHT_DATA_MEMBERS)
};

}  // namespace Orvex::Data
