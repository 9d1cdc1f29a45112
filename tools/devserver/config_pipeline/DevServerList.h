// The server list of the local server: its one game server, open with a light load, reached at the
// server's own API address and socket port.
#pragma once

#include "Configs/ServerList.pb.h"

namespace devserver {

class DevServer;

class DevServerList {
public:
    static Orvex::Config::ServerList Build(const DevServer& server);
};

}  // namespace devserver
