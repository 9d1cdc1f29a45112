// What one socket server may spend on its clients: a request body's size once inflated, the memory
// unsent frames hold per connection, how many connections it keeps and how long one may stay without
// logging in. Past a bound a connection is closed (for a new one over the count, another one).
#pragma once

#include <chrono>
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
    // Logged-in connections in all: past it the account holding the most gives up its oldest, and
    // when every account holds one, the connection heard from least recently (of the peer address
    // holding the most) goes: a player with a valid token is never kept out.
    std::size_t MaxConnections = 128;
    // Connections not logged in: past the count the slowest sender among them (of the peer address
    // holding the most; a refused login first, then the fewest bytes a second) is closed for the
    // new one, so neither idle sockets nor logins trickled a byte at a time lock a player out;
    // each has the deadline to log in.
    std::size_t MaxConnectionsBeforeLogin = 32;
    std::chrono::milliseconds LoginDeadline{5000};
    // Logged-in connections of one player; past it the player's oldest one is closed.
    std::size_t MaxConnectionsPerPlayer = 8;
};

}  // namespace devserver::socket
