// The server record of one configured activity: per inner activity the states of its rewards.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

// One reward of an inner activity: progress, taken, and marked claimable by the server.
class ActivityRewardData final {
public:
#define ORVEX_ACTIVITY_REWARD_DATA_MEMBERS(X) \
    X(R, std::uint32_t, Val, 0)               \
    X(R, bool, RewardGot, false)              \
    X(R, bool, CanRewardGet, false)

    ActivityRewardData();
    ORVEX_RECORD_MEMBERS(ORVEX_ACTIVITY_REWARD_DATA_MEMBERS)
};

class InnerActivityData final {
public:
#define ORVEX_INNER_ACTIVITY_DATA_MEMBERS(X) X(C, std::shared_ptr<ActivityRewardData>, Rewards, )

    InnerActivityData();
    ORVEX_RECORD_MEMBERS(ORVEX_INNER_ACTIVITY_DATA_MEMBERS)
};

class ActivityData final {
public:
    using InnerList = std::vector<std::shared_ptr<InnerActivityData>>;
#define ORVEX_ACTIVITY_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)         \
    X(L, InnerList, Activities, )

    ActivityData();
    ORVEX_RECORD_MEMBERS(ORVEX_ACTIVITY_DATA_MEMBERS)
};

}  // namespace Orvex::Data
