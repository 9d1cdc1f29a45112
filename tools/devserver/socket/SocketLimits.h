// What one socket server may spend on its clients: a request body's size once inflated, the memory
// unsent frames hold per connection, and how many connections it keeps. Past a bound the connection
// is closed (a new connection over a count at once).
#pragma once

#include <cstddef>

namespace devserver::socket {

struct SocketLimits {
    // Counted while inflating. The largest request (a debug report, at most 64 KiB deflated) fits many
    // times; a frame near deflate's 1000:1 ratio is cut off after a few milliseconds' work.
    std::size_t MaxBody = 4u << 20;
    // The capacity of the buffers a connection's unsent frames hold, not their payload; tighter for a
    // connection not logged in, which is only answered heartbeats and its login.
    std::size_t MaxQueuedBytes = 16u << 20;
    std::size_t MaxQueuedBytesBeforeLogin = 64u << 10;
    std::size_t MaxConnections = 128;           // open connections in all
    std::size_t MaxConnectionsPerAddress = 32;  // open connections of one client address
};

}  // namespace devserver::socket
