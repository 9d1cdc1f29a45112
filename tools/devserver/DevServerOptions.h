// How a local server is set up: ports (0 picks a free one), where its sample data and its state
// live, and what its one game server tells clients about itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdk/GuestCredentials.h"

namespace devserver {

struct DevServerOptions {
  int HttpPort = 0;                               // account centre and game API; 0: a free port
  int SocketPort = 0;                             // game socket; 0: a free port
  std::string DataDir = ULMARCH_DEVSERVER_DATA_DIR;  // sample game data (JSON rows)
  std::string StatePath = ":memory:";             // SQLite file; ":memory:" forgets at stop
  std::int32_t ServerId = 1;                      // id of the one game server in the server list
  std::string ServerName = "Local";               // its display name
  std::string ServerVersion;                      // client version it serves; empty: any
  bool WithParts = true;                          // start the self-registered parts (socket, config)
  // Whether the daily-task progress a client reports ("DailyTask/UpdateProgress") is stored; off, the
  // report is only acknowledged (a test setting: the server counts progress itself).
  bool TrustReportedDailyProgress = false;
  // Key of the local channel SDK's guest tokens, shared with the client's setting of the same name.
  std::string ChannelTokenKey = platform::sdk::GuestCredentials::DefaultKey;
  std::function<void(std::string_view)> Log;      // one line per request; null: quiet
};

}  // namespace devserver
