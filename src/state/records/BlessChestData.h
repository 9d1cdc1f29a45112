// One blessing chest: its cards in card order and whether it has been opened.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class BlessChestData final {
public:
    // One card of the chest: an item (id above 100000) or a supporter artifact config id.
    class BlessChestRewardData final {
    public:
#define ORVEX_BLESS_CHEST_REWARD_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)                   \
    X(V, std::int64_t, Count, 0)                 \
    X(R, bool, Got, false)

        BlessChestRewardData();
        ORVEX_RECORD_MEMBERS(ORVEX_BLESS_CHEST_REWARD_DATA_MEMBERS)
    };
    using RewardList = std::vector<std::shared_ptr<BlessChestRewardData>>;

#define ORVEX_BLESS_CHEST_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)            \
    X(L, RewardList, Rewards, )           \
    X(R, bool, IsShow, false)

    BlessChestData();
    ORVEX_RECORD_MEMBERS(ORVEX_BLESS_CHEST_DATA_MEMBERS)
};

}  // namespace Orvex::Data
