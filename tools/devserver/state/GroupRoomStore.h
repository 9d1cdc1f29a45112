// The group-raid rooms as stored (table group_rooms, one room record a row): the raid area keeps
// them, the chat checks an invitation's room by them.
#pragma once

#include <cstdint>
#include <optional>

#include "Messages/GroupRaidMsg.pb.h"

namespace devserver {

class DevState;

// The stored room of that id, none when there is none.
std::optional<Orvex::Message::GroupRoomInfo> StoredGroupRoom(DevState& state, std::uint32_t id);

}  // namespace devserver
