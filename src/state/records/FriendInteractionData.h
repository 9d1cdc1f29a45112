// One friend interaction.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class FriendInteractionData final {
public:
#define ORVEX_FRIEND_INTERACTION_DATA_MEMBERS(X) X(V, std::uint32_t, ID, 0)

    FriendInteractionData();
    ORVEX_RECORD_MEMBERS(ORVEX_FRIEND_INTERACTION_DATA_MEMBERS)
};

}  // namespace Orvex::Data
