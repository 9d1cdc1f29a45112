// The local server's group-raid rooms: commands 40 to 51 and 54 to 56 on the game socket (the
// area adds them to the socket's table itself), the rooms in SQLite, joins, departures and state
// changes pushed to the members as 38 and 39.
#pragma once

#include <cstdint>
#include <optional>

#include "Messages/GroupRaidMsg.pb.h"

namespace devserver {

class DevServer;
class DevState;

namespace socket {
class SocketServer;
}  // namespace socket

// The account's character leaves its room as a departure does (a captain's room closes), for a
// character about to be deleted; `socket` carries the pushes to the other members.
void LeaveGroupRoom(DevServer& server, socket::SocketServer& socket, std::int64_t account);

// The stored room of that id, none when there is none (the chat side checks invitations by it).
std::optional<Orvex::Message::GroupRoomInfo> StoredGroupRoom(DevState& state, std::uint32_t id);

}  // namespace devserver
