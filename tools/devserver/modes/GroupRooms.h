// The local server's group-raid rooms: commands 40 to 51 and 54 to 56 on the game socket (the
// area adds them to the socket's table itself), the rooms in SQLite, joins, departures and state
// changes pushed to the members as 38 and 39.
#pragma once

#include <cstdint>

namespace devserver {

class DevServer;

namespace socket {
class SocketServer;
}  // namespace socket

// The account's character leaves its room as a departure does (a captain's room closes), for a
// character about to be deleted; `socket` carries the pushes to the other members.
void LeaveGroupRoom(DevServer& server, socket::SocketServer& socket, std::int64_t account);

// The second sample fellow's open room of the group raid's first difficulty, made whenever the
// fellow has none: the fellow promoted to that difficulty's level as its captain must be.
void SeedSampleGroupRoom(DevServer& server);

}  // namespace devserver
