#include "net/ReactiveSocketClient.h"

#include <asio.hpp>

#include <poll.h>
#include <unistd.h>
#include <sys/socket.h>

#include <cerrno>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "net/ReactiveSocketClientLog.h"
#include "net/SocketFrameError.h"
#include "net/SocketFrameReader.h"
#include "platform/base/ProgressSignal.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace Orvex::Net {

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr const char* ConnectFailedText = "服务器连接失败";

std::atomic<std::uint64_t> framesHandled{0};
std::atomic<std::uint64_t> framesSent{0};     // handed to SendFrame
std::atomic<std::uint64_t> framesDropped{0};  // of those, failed before or while written
// What closed connections took with them: frames written on them and frames read off them. Such a
// frame is never answered or handled any more, so the counts of a driven run leave them out.
std::atomic<std::uint64_t> framesSentRetired{0};
std::atomic<std::uint64_t> framesHandledRetired{0};
std::atomic<std::uint64_t> connectionsClosed{0};
std::mutex liveLock;
std::set<const ReactiveSocketClient*> live;  // under liveLock

Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

const char* FamilyName(ReactiveSocketClient::AddressFamily family) {
    return family == ReactiveSocketClient::AddressFamily::InterNetworkV6 ? "InterNetworkV6"
                                                                         : "InterNetwork";
}

}  // namespace

// What the main thread sees: mirrors of the running and connectivity flags and the error stream.
// Main thread only; work posted from the I/O thread holds it weakly, so it stops once the client is gone.
struct ReactiveSocketClient::MainSide {
    platform::rx::ReactiveProperty<bool> IsRunning{false};
    platform::rx::ReactiveProperty<bool> NetworkConnectivity{false};
    platform::rx::Subject<std::exception_ptr> ConnectionError;

    // Runs on the main thread: at once when already there, else at the next drain.
    static void Post(const std::weak_ptr<MainSide>& weak, std::function<void(MainSide&)> action) {
        auto run = [weak, action = std::move(action)] {
            if (auto self = weak.lock())
                action(*self);
        };
        if (platform::MainThreadDispatcher::IsMainThread()) {
            run();
        } else {
            platform::MainThreadDispatcher::Post(std::move(run));
        }
    }
};

struct ReactiveSocketClient::Impl {
    struct Outgoing {
        ConnectionId Connection;
        Bytes Frame;
        SendDone Done;
    };

    ReactiveSocketClient& Owner;
    const Settings Config;
    std::weak_ptr<MainSide> Main;

    // Cross-thread flags: the truth that senders and the main-thread mirrors follow.
    std::atomic<bool> Running{false};
    std::atomic<bool> Connected{false};
    // Connectivity changes under way on the I/O thread: the flag turned, the news not yet queued
    // for the main thread.
    std::atomic<int> Untold{0};
    std::atomic<ConnectionId> Connection{0};
    std::atomic<bool> ShutDown{false};  // the I/O thread is gone: sends fail at once

    asio::io_context Io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> Work;
    std::thread Thread;

    // I/O thread only below.
    tcp::socket Sock{Io};
    tcp::resolver Resolver{Io};
    asio::steady_timer ConnectTimer{Io};
    asio::steady_timer RetryTimer{Io};
    std::deque<Outgoing> Outbox;  // the front one is being written
    bool Connecting = false;      // a connect loop is under way
    // A frame is written at once on the sending thread while nothing waits to be written before it,
    // where a hand-off to this thread was one more thread wake-up a round trip. Guards the two
    // below; the socket is closed under it, so a send never reaches a reused descriptor.
    std::mutex DirectLock;
    int DirectFd = -1;           // the connected socket's descriptor; -1 when none
    std::size_t HandedOver = 0;  // frames handed to this thread and not yet written or failed
    // The receive side: this thread reads when the socket is readable, except while the main thread
    // waits on the socket itself (AwaitOnCaller), where a reply read here was one more thread
    // wake-up in its round trip. Guards the three below; taken before DirectLock.
    std::mutex ReadLock;
    SocketFrameReader Reader;
    int ReadFd = -1;  // the connected socket's descriptor; -1 when none
    ConnectionId ReadConnection = 0;
    std::uint64_t HandledOnConnection = 0;   // frames read off ReadConnection and handled
    std::uint64_t WrittenOnConnection = 0;   // frames written whole on Connection; under DirectLock
    std::atomic<bool> CallerWaiting{false};  // the main thread waits on the socket itself
    std::atomic<std::uint64_t> CallerWaits{0};  // waits on the socket begun by the main thread
    // While the main thread waits on the socket, this thread leaves the receive to it and takes
    // the socket out of its own watch (released from the asio socket, kept here): a reply would
    // otherwise wake both threads. The main thread keeps the receive while it waits again within
    // a ParkCheck (a driven run waits before every frame); then, or for a write, this thread
    // takes the socket back. This thread only.
    int ParkedFd = -1;
    tcp ParkedProtocol = tcp::v4();
    asio::steady_timer ParkTimer{Io};
    static constexpr auto ParkCheck = std::chrono::milliseconds(2);
    std::uint64_t Attempt = 0;  // current attempt; handlers of older ones do nothing
    int Failures = 0;           // failed attempts of the current loop
    ConnectionId LastConnection = 0;

    Impl(ReactiveSocketClient& owner, Settings settings, std::weak_ptr<MainSide> main)
        : Owner(owner),
          Config(settings),
          Main(std::move(main)),
          Reader(SocketFrameReader::Format::ServerFrames, settings.MaxFrameBody) {
        Work.emplace(Io.get_executor());
        Thread = std::thread([this] { Io.run(); });
    }

    // Counted before the flag turns and until its news is queued (the next drain delivers it): a
    // driven run that saw the flag without the news would step frames without the login while this
    // thread is descheduled in between.
    void SetConnected(bool value) {
        Untold.fetch_add(1);
        if (Connected.exchange(value) != value)
            MainSide::Post(Main, [value](MainSide& m) { m.NetworkConnectivity.SetValue(value); });
        Untold.fetch_sub(1);
        platform::ProgressSignal::Notify();
    }

    void CloseSocket() {
        if (!Sock.is_open() && ParkedFd < 0)
            return;
        std::lock_guard readLock(ReadLock);  // a main-thread wait on it ends first
        const bool wasConnected = ReadConnection != 0;
        ReadFd = -1;
        ReadConnection = 0;
        std::lock_guard lock(DirectLock);
        DirectFd = -1;
        if (wasConnected) {
            // Retired before the close is counted: a reader that sees the close sees them gone.
            framesSentRetired.fetch_add(std::exchange(WrittenOnConnection, 0));
            framesHandledRetired.fetch_add(std::exchange(HandledOnConnection, 0));
            connectionsClosed.fetch_add(1);
            platform::ProgressSignal::Notify();
        }
        if (ParkedFd >= 0) {
            ParkTimer.cancel();
            ::shutdown(ParkedFd, SHUT_RDWR);
            ::close(ParkedFd);
            ParkedFd = -1;
        }
        std::error_code ignored;
        Sock.shutdown(tcp::socket::shutdown_both, ignored);  // may fail on a socket never connected
        Sock.close(ignored);
    }

    // --- connecting ---------------------------------------------------------------------

    void ConnectLoop() {
        if (!Running || Connected || Connecting)
            return;
        Connecting = true;
        Failures = 0;
        TryConnect();
    }

    void TryConnect() {
        if (!Running) {
            Connecting = false;
            return;
        }
        CloseSocket();
        const std::uint64_t attempt = ++Attempt;
        ConnectTimer.expires_after(Seconds(Config.ConnectTimeoutSeconds));
        ConnectTimer.async_wait([this, attempt](std::error_code ec) {
            if (ec || attempt != Attempt)
                return;
            AttemptFailed(attempt);  // out of time
        });
        const auto protocol =
            Owner._sockAddressFamily == AddressFamily::InterNetworkV6 ? tcp::v6() : tcp::v4();
        // The host text is resolved again for each attempt, within the family fixed at construction.
        Resolver.async_resolve(
            protocol, Owner._server, std::to_string(Owner._port),
            [this, attempt, protocol](std::error_code ec, tcp::resolver::results_type results) {
                if (attempt != Attempt)
                    return;
                if (ec || results.empty())
                    return AttemptFailed(attempt);
                std::error_code openError;
                Sock.open(protocol, openError);
                if (openError)
                    return AttemptFailed(attempt);
                asio::async_connect(Sock, results,
                                    [this, attempt](std::error_code cec, const tcp::endpoint&) {
                                        if (attempt != Attempt)
                                            return;
                                        if (cec)
                                            return AttemptFailed(attempt);
                                        OnConnected(attempt);
                                    });
            });
    }

    void AttemptFailed(std::uint64_t attempt) {
        ++Attempt;  // anything still pending of this attempt is now stale
        (void)attempt;
        ConnectTimer.cancel();
        Resolver.cancel();
        CloseSocket();
        if (!Running) {
            Connecting = false;
            return;
        }
        // Every second failure is reported; the first, third ... are not.
        if (++Failures % 2 == 0) {
            const auto error = std::make_exception_ptr(std::runtime_error(ConnectFailedText));
            MainSide::Post(Main, [error](MainSide& m) { m.ConnectionError.OnNext(error); });
        }
        RetryTimer.expires_after(Seconds(Config.RetryDelaySeconds));
        RetryTimer.async_wait([this](std::error_code ec) {
            if (ec)
                return;
            TryConnect();
        });
    }

    void OnConnected(std::uint64_t attempt) {
        ++Attempt;
        ConnectTimer.cancel();
        Connecting = false;
        if (!Running)
            return CloseSocket();
        std::error_code ignored;
        Sock.set_option(tcp::no_delay(true), ignored);
        // Registered afresh: the connect left the socket watched for writability, which would wake
        // this thread at every acknowledgement of a frame sent.
        const auto protocol = Sock.local_endpoint(ignored).protocol();
        const int fd = Sock.release(ignored);
        if (fd >= 0)
            Sock.assign(protocol, fd, ignored);
        if (!Sock.is_open()) {
            Connecting = true;
            return AttemptFailed(attempt);
        }
        const ConnectionId id = ++LastConnection;
        {
            std::lock_guard readLock(ReadLock);
            Reader
                .Reset();  // bytes of an earlier connection are dropped; the buffer keeps its size
            ReadFd = Sock.native_handle();
            ReadConnection = id;
            HandledOnConnection = 0;
            std::lock_guard lock(DirectLock);
            DirectFd = Sock.native_handle();
            WrittenOnConnection = 0;
            Connection = id;
        }
        Owner.OnConnectionOpened(id);
        SetConnected(true);
        Receive(id);
    }

    // --- receiving ----------------------------------------------------------------------

    void Receive(ConnectionId id) {
        Sock.async_wait(tcp::socket::wait_read, [this, id](std::error_code ec) {
            if (id != Connection)
                return;
            if (ec)
                return Lost(id);
            // The main thread waiting on the socket reads what came. A write under way keeps the
            // socket here (releasing it would abort the write).
            if (CallerWaiting.load() && Outbox.empty())
                return Park(id);
            bool open = true;
            {
                std::lock_guard lock(ReadLock);
                if (ReadConnection == id)
                    open = ReadFd >= 0 && ReadAvailable() != ReadResult::Closed;
            }
            if (!open)
                return Lost(id);
            Receive(id);
        });
    }

    void Park(ConnectionId id) {
        std::error_code ec;
        ParkedProtocol = Sock.local_endpoint(ec).protocol();
        if (ec)
            return Lost(id);
        ParkedFd = Sock.release(ec);
        if (ec || ParkedFd < 0) {
            ParkedFd = -1;
            return Lost(id);
        }
        WatchParked(id, CallerWaits.load());
    }

    void WatchParked(ConnectionId id, std::uint64_t waits) {
        ParkTimer.expires_after(ParkCheck);
        ParkTimer.async_wait([this, id, waits](std::error_code ec) {
            if (ec || id != Connection || ParkedFd < 0)
                return;
            const std::uint64_t now = CallerWaits.load();
            if (now != waits || CallerWaiting.load())
                return WatchParked(id, now);
            TakeBack();
        });
    }

    // The socket back in this thread's watch, its receive rearmed; false when it could not be.
    bool TakeBack() {
        if (ParkedFd < 0)
            return true;
        ParkTimer.cancel();
        std::error_code ec;
        Sock.assign(ParkedProtocol, ParkedFd, ec);
        if (ec) {
            Lost(Connection);  // closes the parked descriptor
            return false;
        }
        ParkedFd = -1;
        Receive(Connection);
        return true;
    }

    // Under ReadLock, on either thread: reads what the socket holds without blocking and hands
    // each whole frame to the owner in arrival order.
    enum class ReadResult { Frames, Nothing, Closed };
    ReadResult ReadAvailable() {
        ReadResult result = ReadResult::Nothing;
        for (;;) {
            const auto space = Reader.FreeSpace();
            const ssize_t n = ::recv(ReadFd, space.data(), space.size(), MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return result;
            if (n <= 0)
                return ReadResult::Closed;  // closed by the server, or a socket error
            try {
                Reader.Commit(static_cast<std::size_t>(n), [this](SocketFrame::Frame&& f) {
                    Owner.OnPacketReceived(f.Cmd, f.RpcId, std::move(f.Body));
                    ++HandledOnConnection;
                    framesHandled.fetch_add(1);
                    platform::ProgressSignal::Notify();
                });
            } catch (const SocketFrameError& e) {
                // A bad flag, a negative or oversized length, a body that does not inflate.
                SocketLog::EngineError(e.what());
                return ReadResult::Closed;
            } catch (const std::exception& e) {
                SocketLog::LogError(std::string("socket frame handling failed: ") + e.what());
                return ReadResult::Closed;
            }
            result = ReadResult::Frames;
            if (static_cast<std::size_t>(n) < space.size())
                return result;  // the socket is drained
        }
    }

    // Main thread: waits up to `timeout` for the socket to be readable and reads what it holds,
    // while this thread's receive stays parked. A closed connection is left to this thread.
    AwaitResult AwaitOnCaller(std::uint64_t seen, std::chrono::microseconds timeout) {
        CallerWaiting.store(true);
        CallerWaits.fetch_add(1);
        AwaitResult result = AwaitResult::Nothing;
        ConnectionId lost = 0;
        {
            std::lock_guard lock(ReadLock);
            if (ReadFd < 0) {
                result = AwaitResult::NotWaited;
            } else if (platform::ProgressSignal::Generation() != seen) {
                // Something moved since the caller looked (this thread's read of the frame waited
                // for, say): it looks again rather than wait on a drained socket.
                result = AwaitResult::Nothing;
            } else {
                pollfd watched{ReadFd, POLLIN, 0};
                const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
                const timespec limit{
                    static_cast<time_t>(seconds.count()),
                    static_cast<long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(timeout - seconds)
                            .count())};
                if (::ppoll(&watched, 1, &limit, nullptr) > 0) {
                    const ReadResult read = ReadAvailable();
                    if (read == ReadResult::Frames)
                        result = AwaitResult::Read;
                    if (read == ReadResult::Closed) {
                        lost = ReadConnection;
                        ReadFd = -1;  // nobody reads it again; this thread closes it
                        result = AwaitResult::Read;
                    }
                }
            }
        }
        CallerWaiting.store(false);
        if (lost != 0)
            asio::post(Io, [this, lost] { Lost(lost); });
        return result;
    }

    // The connection `id` is over: close it, fail what waits to be written, reconnect while running
    // after the pause of a failed attempt: a server that closes every connection at once is not
    // asked again at once, thousands of times a second.
    void Lost(ConnectionId id) {
        if (id != Connection)
            return;
        Connection = 0;
        CloseSocket();
        SetConnected(false);
        if (!Running || Connecting)
            return;
        Connecting = true;
        Failures = 0;
        RetryTimer.expires_after(Seconds(Config.RetryDelaySeconds));
        RetryTimer.async_wait([this](std::error_code ec) {
            if (ec)
                return;
            TryConnect();
        });
    }

    // --- writing ------------------------------------------------------------------------

    void Enqueue(ConnectionId id, const std::function<Bytes()>& build, SendDone done) {
        // Leaves the count once written or failed, whichever way it goes.
        done = [this, done = std::move(done)](std::exception_ptr error) {
            {
                std::lock_guard lock(DirectLock);
                --HandedOver;
            }
            done(std::move(error));
        };
        if (id == 0 || id != Connection || !TakeBack())
            return done(NotConnected());
        Bytes frame;
        try {
            frame = build();
        } catch (...) {
            return done(std::current_exception());
        }
        Outbox.push_back(Outgoing{id, std::move(frame), std::move(done)});
        if (Outbox.size() == 1)
            WriteNext();
    }

    // On the sending thread: writes the frame of `connection` whole when nothing is queued before
    // it and the socket takes it at once. Otherwise hands it (or what the socket did not take) to
    // this thread, counted, so later frames queue behind it.
    enum class Direct { Written, Taken, Declined };  // Declined: counted, the caller hands it over
    Direct WriteDirect(ConnectionId connection, const std::function<Bytes()>& build,
                       SendDone& done) {
        std::unique_lock lock(DirectLock);
        if (HandedOver > 0 || DirectFd < 0 || connection == 0 || connection != Connection) {
            ++HandedOver;
            return Direct::Declined;
        }
        Bytes frame;
        try {
            frame = build();
        } catch (...) {
            lock.unlock();
            done(std::current_exception());
            return Direct::Taken;
        }
        const ssize_t sent =
            ::send(DirectFd, frame.data(), frame.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent == static_cast<ssize_t>(frame.size())) {
            ++WrittenOnConnection;
            return Direct::Written;
        }
        // A full socket buffer or a failing connection: this thread writes the rest, or fails it.
        if (sent > 0)
            frame.erase(frame.begin(), frame.begin() + sent);
        ++HandedOver;
        asio::post(Io,
                   [this, connection, frame = std::move(frame), done = std::move(done)]() mutable {
                       Enqueue(
                           connection, [&frame] { return std::move(frame); }, std::move(done));
                   });
        return Direct::Taken;
    }

    void WriteNext() {
        while (!Outbox.empty() && Outbox.front().Connection != Connection) {
            auto stale = std::move(Outbox.front());
            Outbox.pop_front();
            stale.Done(NotConnected());
        }
        if (Outbox.empty())
            return;
        asio::async_write(
            Sock, asio::buffer(Outbox.front().Frame), [this](std::error_code ec, std::size_t) {
                auto item = std::move(Outbox.front());
                Outbox.pop_front();
                if (!ec) {
                    std::lock_guard lock(DirectLock);
                    if (item.Connection == Connection)
                        ++WrittenOnConnection;
                    else
                        framesSentRetired.fetch_add(1);  // its connection closed meanwhile
                }
                item.Done(ec ? std::make_exception_ptr(std::system_error(ec)) : nullptr);
                WriteNext();
            });
    }

    static std::exception_ptr NotConnected() {
        return std::make_exception_ptr(std::system_error(asio::error::not_connected));
    }

    // --- start and stop -----------------------------------------------------------------

    void StopIo() {
        ++Attempt;
        ConnectTimer.cancel();
        RetryTimer.cancel();
        ParkTimer.cancel();
        Resolver.cancel();
        Connecting = false;
        Connection = 0;
        CloseSocket();
        SetConnected(false);
    }

    void Shutdown() {
        if (!Thread.joinable())
            return;
        Running = false;
        ShutDown = true;
        asio::post(Io, [this] { StopIo(); });
        Work.reset();
        Thread.join();
        // Writes that never completed fail now, on this thread.
        while (!Outbox.empty()) {
            auto item = std::move(Outbox.front());
            Outbox.pop_front();
            item.Done(NotConnected());
        }
    }
};

ReactiveSocketClient::ReactiveSocketClient(std::string server, std::int32_t port,
                                           std::string alternativeIP)
    : ReactiveSocketClient(std::move(server), port, std::move(alternativeIP), Settings{}) {}

ReactiveSocketClient::ReactiveSocketClient(std::string server, std::int32_t port,
                                           std::string alternativeIP, Settings settings)
    : _server(std::move(server)), _port(port), _main(std::make_shared<MainSide>()) {
    // InitServerPort: the family of the literal address, or of the name's first resolved address.
    std::error_code ec;
    const auto literal = asio::ip::make_address(_server, ec);
    if (!ec) {
        _sockAddressFamily =
            literal.is_v6() ? AddressFamily::InterNetworkV6 : AddressFamily::InterNetwork;
    } else {
        try {
            asio::io_context io;
            tcp::resolver resolver(io);
            const auto results = resolver.resolve(_server, std::to_string(_port));
            if (results.empty())
                throw std::runtime_error("no address for " + _server);
            _sockAddressFamily = results.begin()->endpoint().address().is_v6()
                                     ? AddressFamily::InterNetworkV6
                                     : AddressFamily::InterNetwork;
        } catch (const std::exception& e) {
            SocketLog::LogError(std::string("resolving ") + _server + " failed: " + e.what());
            _sockAddressFamily = AddressFamily::InterNetwork;
            _server = std::move(alternativeIP);
        }
    }
    SocketLog::Log(std::string("Current IP: ") + FamilyName(_sockAddressFamily));
    _impl = std::make_unique<Impl>(*this, settings, _main);
    std::lock_guard guard(liveLock);
    live.insert(this);
}

ReactiveSocketClient::~ReactiveSocketClient() {
    {
        std::lock_guard guard(liveLock);
        live.erase(this);
    }
    ShutdownIo();
}

ReactiveSocketClient::AwaitResult ReactiveSocketClient::AwaitFrames(
    std::uint64_t seen, std::chrono::microseconds timeout) {
    Impl* only = nullptr;
    {
        std::lock_guard guard(liveLock);
        for (const ReactiveSocketClient* client : live) {
            Impl* impl = client->_impl.get();
            if (impl == nullptr || impl->ShutDown || !impl->Connected)
                continue;
            if (only != nullptr)
                return AwaitResult::NotWaited;  // several sockets: the caller waits on them all
            only = impl;
        }
    }
    // Clients are destroyed on the main thread, the one calling this: `only` outlives the wait.
    return only ? only->AwaitOnCaller(seen, timeout) : AwaitResult::NotWaited;
}

std::uint64_t ReactiveSocketClient::FramesHandled() {
    // The retired ones last: a close between the two reads then makes the count lower, never
    // higher than the truth (a wait then looks once more).
    const std::uint64_t handled = framesHandled.load();
    return handled - framesHandledRetired.load();
}

std::uint64_t ReactiveSocketClient::FramesSent() {
    const std::uint64_t retired = framesSentRetired.load();
    const std::uint64_t dropped = framesDropped.load();
    return framesSent.load() - dropped - retired;
}

std::uint64_t ReactiveSocketClient::ConnectionsClosed() {
    return connectionsClosed.load();
}

bool ReactiveSocketClient::AnyConnecting() {
    std::lock_guard guard(liveLock);
    for (const ReactiveSocketClient* client : live) {
        const Impl* impl = client->_impl.get();
        if (impl == nullptr || impl->ShutDown)
            continue;
        if ((impl->Running && !impl->Connected) || impl->Untold.load() > 0)
            return true;
    }
    return false;
}

void ReactiveSocketClient::ShutdownIo() {
    if (_impl)
        _impl->Shutdown();
}

void ReactiveSocketClient::Start() {
    if (_impl->ShutDown || _impl->Running.exchange(true))
        return;
    MainSide::Post(_main, [](MainSide& m) { m.IsRunning.SetValue(true); });
    asio::post(_impl->Io, [impl = _impl.get()] { impl->ConnectLoop(); });
}

void ReactiveSocketClient::Stop() {
    if (_impl->Running.exchange(false))
        MainSide::Post(_main, [](MainSide& m) { m.IsRunning.SetValue(false); });
    // Always closes, so Stop then Start makes a new connection (and a new login on it).
    asio::post(_impl->Io, [impl = _impl.get()] { impl->StopIo(); });
}

platform::rx::Observable<bool> ReactiveSocketClient::RunningStateObservable() const {
    return _main->IsRunning.SkipLatestValueOnSubscribe();
}

platform::rx::Observable<bool> ReactiveSocketClient::NetworkConnectivityObservable() const {
    return _main->NetworkConnectivity.SkipLatestValueOnSubscribe();
}

platform::rx::Observable<std::exception_ptr> ReactiveSocketClient::ConnectionErrorObservable()
    const {
    return _main->ConnectionError;
}

bool ReactiveSocketClient::IsRunning() const {
    return _impl->Running;
}

bool ReactiveSocketClient::IsConnected() const {
    return _impl->Connected;
}

ReactiveSocketClient::ConnectionId ReactiveSocketClient::CurrentConnection() const {
    return _impl->Connection;
}

void ReactiveSocketClient::SendFrame(ConnectionId connection, std::function<Bytes()> build,
                                     SendDone done) {
    if (_impl->ShutDown)
        return done(Impl::NotConnected());
    // Counted at once on the sending thread, so a driven run waits for a frame not written yet.
    framesSent.fetch_add(1);
    // A failure is told (queued for the main thread) before it leaves the count, for the same
    // reason as a connectivity change.
    done = [done = std::move(done)](std::exception_ptr error) {
        const bool failed = error != nullptr;
        if (done)
            done(std::move(error));
        if (failed) {
            framesDropped.fetch_add(1);
            platform::ProgressSignal::Notify();
        }
    };
    switch (_impl->WriteDirect(connection, build, done)) {
        case Impl::Direct::Written:
            // Told as a write of the I/O thread is, at the main thread's next drain.
            platform::MainThreadDispatcher::Post([done = std::move(done)] { done(nullptr); });
            return;
        case Impl::Direct::Taken:
            return;
        case Impl::Direct::Declined:
            break;
    }
    asio::post(_impl->Io, [impl = _impl.get(), connection, build = std::move(build),
                           done = std::move(done)]() mutable {
        impl->Enqueue(connection, build, std::move(done));
    });
}

}  // namespace Orvex::Net
