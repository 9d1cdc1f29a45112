// The base of every TCP client of the game: resolves the server once, keeps one connection open while
// running (attempts of at most 20 s, 300 ms apart, without limit), cuts received bytes into frames,
// inflates compressed bodies and hands each frame to the subclass. Running state, connectivity and
// connection errors are published on the main thread.
//
// Threads: each client owns one I/O thread for connects, receives and the writes the socket defers (a
// frame with nothing queued before it is written by its sender); OnPacketReceived runs there, or on
// the main thread while it waits on the socket (AwaitFrames).
// Start, Stop and the observables are for the main thread; IsRunning, IsConnected and SendFrame may be
// called from any thread. A subclass must call ShutdownIo() first in its destructor, so no frame
// reaches a half-destroyed object.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/SocketFrame.h"
#include "platform/rx/Observable.h"

namespace Orvex::Net {

class ReactiveSocketClient {
public:
    static constexpr std::int32_t CONNECT_TIMEOUT = 20;  // seconds one connect attempt may take

    struct Settings {
        double ConnectTimeoutSeconds = CONNECT_TIMEOUT;
        double RetryDelaySeconds = 0.3;  // pause after a failed attempt
        std::size_t MaxFrameBody =
            SocketFrame::DefaultMaxBody;  // bound of a server frame, sent and inflated
    };
    enum class AddressFamily { InterNetwork, InterNetworkV6 };

    // Resolves `server` (a name or a literal address) once; an unresolvable name falls back to
    // alternativeIP over IPv4. Nothing connects before Start.
    ReactiveSocketClient(std::string server, std::int32_t port, std::string alternativeIP);
    ReactiveSocketClient(std::string server, std::int32_t port, std::string alternativeIP,
                         Settings settings);
    virtual ~ReactiveSocketClient();
    ReactiveSocketClient(const ReactiveSocketClient&) = delete;
    ReactiveSocketClient& operator=(const ReactiveSocketClient&) = delete;

    void Start();  // running: connect, and reconnect whenever the connection is lost
    void Stop();   // not running: close the socket; connectivity turns false
    virtual void Dispose() { Stop(); }

    // Later changes only (not the value current at subscription), on the main thread.
    platform::rx::Observable<bool> RunningStateObservable() const;
    platform::rx::Observable<bool> NetworkConnectivityObservable() const;
    // Every second failed connect attempt, on the main thread.
    platform::rx::Observable<std::exception_ptr> ConnectionErrorObservable() const;

    // Over every client of the process, any thread: frames whose handler has returned (what it
    // hands the main thread is queued by then), and whether a running client is not connected yet
    // or a change of a client's connectivity is not yet queued for the main thread.
    // A driven run waits on them so that what a server wrote, and its answer to what the client
    // wrote, are in before the next frame.
    // Both leave out the frames of connections closed since (they fall then): what was written on a
    // connection the peer never read, or the peer wrote and the client never read, is never
    // answered, and a run waiting for it would wait for ever. Compare differences of them, modulo.
    static std::uint64_t FramesHandled();
    // Frames sent in all, from the call on, less those that failed before or while being written.
    static std::uint64_t FramesSent();
    // Connections that were open and are closed, over every client.
    static std::uint64_t ConnectionsClosed();
    static bool AnyConnecting();
    // Main thread, while waiting on the above: when exactly one client is connected, waits up to
    // `timeout` for its socket and reads what came on this thread (its I/O thread's receive parked
    // meanwhile), so a reply needs no hand-over between threads; what it reads reaches subscribers
    // at the next drain, behind what is queued already. `seen`: the ProgressSignal generation the
    // caller read before it looked; once it moved, returns at once. NotWaited: no such socket.
    enum class AwaitResult { NotWaited, Nothing, Read };
    static AwaitResult AwaitFrames(std::uint64_t seen, std::chrono::microseconds timeout);

    bool IsRunning() const;    // any thread
    bool IsConnected() const;  // any thread: a connected socket is in use
    const std::string& Server() const { return _server; }  // host each attempt connects to
    std::int32_t Port() const { return _port; }
    AddressFamily SockAddressFamily() const { return _sockAddressFamily; }

protected:
    using ConnectionId = std::uint64_t;  // 0: none; each connection gets a new one
    using SendDone = std::function<void(std::exception_ptr error)>;  // null error: written

    // The frame handler, on the I/O thread (or the main thread in AwaitFrames), one frame at a time
    // in arrival order; what it hands the main thread it queues there either way. body is none when
    // the frame carried no bytes. An exception ends that connection (and a reconnect follows).
    virtual void OnPacketReceived(std::uint8_t cmd, std::uint8_t rpc_id,
                                  std::optional<Bytes> body) = 0;

    // On the I/O thread, as soon as `connection` is connected and before its connectivity is told:
    // a frame sent here is the connection's first, whatever the main thread is busy with.
    virtual void OnConnectionOpened(ConnectionId connection) { (void)connection; }

    // The connection now in use, 0 when not connected; any thread.
    ConnectionId CurrentConnection() const;
    // Any thread: builds the frame, writes it whole to `connection` (frames never interleave): at once
    // if nothing waits before it, else on the I/O thread; done runs on the main or the I/O thread with
    // the outcome: a build error, "not connected" when that connection is gone, or the socket's error.
    void SendFrame(ConnectionId connection, std::function<Bytes()> build, SendDone done);
    // Stops the I/O thread after closing the socket; idempotent, main thread.
    void ShutdownIo();

private:
    struct Impl;
    struct MainSide;

    std::string _server;
    std::int32_t _port;
    AddressFamily _sockAddressFamily = AddressFamily::InterNetwork;
    std::shared_ptr<MainSide> _main;  // main-thread state; posted work holds it weakly
    std::unique_ptr<Impl> _impl;      // the I/O thread and everything it owns
};

}  // namespace Orvex::Net
