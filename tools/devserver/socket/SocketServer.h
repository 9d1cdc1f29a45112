// The local game server's socket side: accepts game clients on its own loopback port, logs each
// connection in with a session token the HTTP side issued, answers requests by rpc id through the
// command registry (on the I/O thread that read the frame, in order per connection, a resend once),
// and pushes messages to logged-in players.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devserver/socket/SocketCommandRegistry.h"
#include "devserver/socket/SocketLimits.h"

namespace google::protobuf {
class MessageLite;
}

namespace devserver::socket {

class SocketServer {
public:
    struct Settings {
        std::string Host = "127.0.0.1";
        std::uint16_t Port = 0;  // 0: an ephemeral port, read back with Port()
        SocketLimits Limits;     // inflated bodies, unsent frames, connections
        // A connection with no frame in either direction for this long is closed (heartbeats: 50 s).
        std::chrono::milliseconds IdleTimeout{120000};
        // I/O threads: each connection reads, runs its requests and writes on one of them (the one
        // holding the fewest when it came), so a slow request holds up the connections of its
        // thread only. Another thread accepts and admits connections.
        std::size_t Threads = 4;
        // The answers of each player's newest requests kept for resends (under the 128 requests of
        // one reply type after which the client's rpc ids repeat), and the bytes they may take.
        std::size_t ResendWindow = 64;
        std::size_t ResendBytes = 16u << 20;
        // The body of the login reply for the player the token named (none: refused); the game
        // login's LoginMsg when not set. A reply that refuses the player resets it: the connection
        // then stays not logged in.
        std::function<std::string(std::optional<PlayerId>& player)> LoginReply;
    };
    // Maps a session token to its player, or nullopt when the token is unknown or expired.
    using TokenValidator = std::function<std::optional<PlayerId>(const std::string& token)>;

    static constexpr std::uint8_t HeartbeatCmd = 0;
    static constexpr std::uint8_t LoginCmd = 1;

    explicit SocketServer(TokenValidator validator);
    SocketServer(TokenValidator validator, Settings settings);
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // Handlers are registered before Start; they run on the I/O threads, one request of a
    // connection at a time.
    SocketCommandRegistry& Commands();

    void Start();  // binds and listens; throws std::runtime_error naming the port when it is taken
    void Stop();   // closes every connection, accepted or pending, and returns; idempotent
    std::uint16_t Port() const;

    // Sends a push (rpc id 0) to every connection logged in as player; thread-safe. Returns how many
    // connections it was queued on.
    std::size_t Push(PlayerId player, std::uint8_t cmd,
                     const google::protobuf::MessageLite& message);
    std::size_t Push(PlayerId player, std::uint8_t cmd, const std::string& body);

    // For tests: open connections, those logged in as player, and dropping them all from this side.
    std::size_t ConnectionCount() const;
    std::size_t ConnectionCount(PlayerId player) const;
    void DropConnections();
    // For tests: memory held by unsent frames over all connections, now and at its highest.
    std::size_t QueuedBytes() const;
    std::size_t PeakQueuedBytes() const;
    // Frames (replies and pushes) queued for a connection by every server of the process, with the
    // pushes handed over by other threads and not taken by the connection yet; a driven client
    // compares it with the frames it has read. Any thread.
    static std::uint64_t FramesQueued();
    // Frames read from a connection and handled (their answer queued) by every server of the
    // process; a driven client compares it with the frames it has written. Any thread.
    static std::uint64_t FramesRead();
    // Both leave out the frames of connections closed since (so they may fall); this counts those
    // connections. Any thread.
    static std::uint64_t SessionsClosed();

private:
    struct Impl;
    struct Loop;
    class Session;
    std::unique_ptr<Impl> Impl_;
};

}  // namespace devserver::socket
