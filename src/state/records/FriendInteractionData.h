// One entry of the greeting log: its kind (2 a greeting), who made it, its parameters, the other
// player and when. Its hash is that of the wire record it stands for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class FriendInteractionData final {
public:
#define ORVEX_FRIEND_INTERACTION_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)                   \
    X(V, bool, FromMe, false)                    \
    X(L, std::vector<std::int32_t>, Params, )    \
    X(V, std::uint32_t, FriendId, 0)             \
    X(V, platform::DateTime, Time, platform::DateTime::MinValue())

    FriendInteractionData();
    ORVEX_RECORD_MEMBERS(ORVEX_FRIEND_INTERACTION_DATA_MEMBERS)

    // Over every member, Time taken as universal time; equal entries hash alike.
    std::size_t GetHashCode() const;
};

}  // namespace Orvex::Data
