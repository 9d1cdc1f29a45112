// A point activity state: points and the rewards taken by reward index.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ActivityPointData final {
public:
    using RewardMap = std::map<std::int32_t, Reactive<bool>>;
#define ORVEX_ACTIVITY_POINT_DATA_MEMBERS(X) \
    X(R, std::int32_t, Point, 0)             \
    X(K, RewardMap, IsRewardGet, )

    ActivityPointData();
    ORVEX_RECORD_MEMBERS(ORVEX_ACTIVITY_POINT_DATA_MEMBERS)
};

}  // namespace Orvex::Data
