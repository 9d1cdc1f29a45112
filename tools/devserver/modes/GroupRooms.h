// The local server's group-raid rooms: commands 40 to 51 and 54 to 56 on the game socket, the rooms
// in SQLite, joins, departures and state changes pushed to the members as 38 and 39.
#pragma once

namespace devserver {

class DevServer;

namespace socket {
class SocketCommandRegistry;
}  // namespace socket

void RegisterGroupRoomCommands(socket::SocketCommandRegistry& commands, DevServer& server);

}  // namespace devserver
