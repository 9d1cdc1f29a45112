// The server record of one configured activity: its kind, page template and, per inner activity,
// the state of each reward step. The shape is fixed by the login record; pushes only rewrite values.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ActivityData final {
public:
    class OneActivity final {
    public:
        class RewardInfo final {
        public:
#define ORVEX_ACTIVITY_REWARD_INFO_MEMBERS(X) \
    X(R, std::uint32_t, Val, 0)               \
    X(R, bool, RewardGot, false)              \
    X(R, bool, CanRewardGet, false)           \
    X(R, std::int32_t, RewardGotCount, 0)     \
    X(R, std::int32_t, RewardCanGetCount, 0)

            RewardInfo();
            ORVEX_RECORD_MEMBERS(ORVEX_ACTIVITY_REWARD_INFO_MEMBERS)
        };

#define ORVEX_ONE_ACTIVITY_MEMBERS(X) X(C, std::shared_ptr<RewardInfo>, Rewards, )

        OneActivity();
        ORVEX_RECORD_MEMBERS(ORVEX_ONE_ACTIVITY_MEMBERS)
    };
    using ActivityList = std::vector<std::shared_ptr<OneActivity>>;

#define ORVEX_ACTIVITY_DATA_MEMBERS(X)   \
    X(V, std::uint32_t, ID, 0)           \
    X(V, std::uint32_t, Type, 0)         \
    X(V, std::uint32_t, TemplateType, 0) \
    X(L, ActivityList, Activities, )

    ActivityData();
    ORVEX_RECORD_MEMBERS(ORVEX_ACTIVITY_DATA_MEMBERS)
};

}  // namespace Orvex::Data
