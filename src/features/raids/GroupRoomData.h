// The group-raid room the player is in.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class GroupRoomData final {
public:
#define ORVEX_GROUP_ROOM_DATA_MEMBERS(X) X(V, std::uint32_t, RoomId, 0)

    GroupRoomData();
    ORVEX_RECORD_MEMBERS(ORVEX_GROUP_ROOM_DATA_MEMBERS)
};

}  // namespace Orvex::Data
