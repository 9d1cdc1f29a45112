/*
 * Runs loopback TCP peers whose socket work happens on one shared I/O thread, while test threads
 * block until something arrives. A peer's read loop appends incoming bytes to a raw log, feeds
 * them to a frame reader and wakes the waiters, and results are copied out under the state's
 * mutex. Calls that touch a socket or acceptor are posted to the I/O thread and waited for, so
 * they must not be made from that thread. The read loop and the accept loop re-arm themselves from
 * their own handlers and end at the first error.
 */
#include "socket_test_peers.h"

#include <asio.hpp>

#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>

namespace sockettest {

namespace {

namespace SF = Orvex::Net::SocketFrame;
using asio::ip::tcp;
using Orvex::Net::SocketFrameReader;

// One I/O thread for every test peer of the process.
asio::io_context& TestIo() {
    // The context is not deleted, so the detached thread can go on using it until the process
    // ends.
    static auto* io = [] {
        auto* ctx = new asio::io_context;
        // Without the guard, run() would return as soon as no operation was pending, and later
        // posts would not run.
        static auto work = asio::make_work_guard(*ctx);
        std::thread([ctx] { ctx->run(); }).detach();
        return ctx;
    }();
    return *io;
}

// Runs f on the test I/O thread and waits for it.
template <class F>
void RunOnIo(F f) {
    // The caller stays blocked until f has run, which is why f may capture the caller's locals by
    // reference.
    std::promise<void> done;
    asio::post(TestIo(), [&] {
        f();
        done.set_value();
    });
    done.get_future().wait();
}

}  // namespace

// Owned jointly by the PeerConnection and the pending read handler, so the socket and the read
// buffer outlive the connection object until the cancelled read has completed.
struct PeerConnection::State : std::enable_shared_from_this<PeerConnection::State> {
    tcp::socket Socket;
    SocketFrameReader Reader;
    bool Parsing = true;   // stops at the first frame error; raw bytes are still kept
    mutable std::mutex M;  // guards the fields below
    std::condition_variable Cv;
    Bytes ReceivedBytes;
    std::vector<Frame> Frames;
    bool Closed = false;

    State(tcp::socket socket, SocketFrameReader::Format format)
        : Socket(std::move(socket)), Reader(format, SF::DefaultMaxBody) {}

    // Runs on the I/O thread and arms a single read into the reader's own free space. The state
    // must already be held by a shared_ptr, or shared_from_this() throws.
    void Read() {
        auto space = Reader.FreeSpace();
        Socket.async_read_some(
            asio::buffer(space.data(), space.size()),
            [self = shared_from_this(), space](std::error_code ec, std::size_t n) {
                std::lock_guard lock(self->M);
                if (ec) {
                    // End of stream, a reset and the cancellation caused by this side's own
                    // Close() all end up here.
                    self->Closed = true;
                    self->Cv.notify_all();
                    return;
                }
                // The raw copy is taken before Commit works on the same bytes, so it also holds
                // those that make parsing fail.
                self->ReceivedBytes.insert(self->ReceivedBytes.end(), space.begin(),
                                           space.begin() + static_cast<std::ptrdiff_t>(n));
                if (self->Parsing) {
                    try {
                        // Frames handed over before a throw stay in the list.
                        self->Reader.Commit(
                            n, [&](Frame&& f) { self->Frames.push_back(std::move(f)); });
                    } catch (const std::exception&) {
                        self->Parsing = false;
                    }
                }
                // After a frame error nothing commits the bytes read, so the reader is emptied
                // before its free space is asked for again.
                if (!self->Parsing)
                    self->Reader.Reset();
                self->Cv.notify_all();
                self->Read();
            });
    }
};

PeerConnection::PeerConnection(std::shared_ptr<State> state) : State_(std::move(state)) {}

PeerConnection::~PeerConnection() {
    Close();
}

// The write blocks the I/O thread, so no test peer reads meanwhile. Its error is dropped, and a
// lost connection shows through the read side instead.
void PeerConnection::Send(const Bytes& bytes) {
    RunOnIo([&] {
        std::error_code ec;
        asio::write(State_->Socket, asio::buffer(bytes), ec);
    });
}

void PeerConnection::SendServerFrame(std::uint8_t cmd, std::uint8_t rpcId, const Bytes& body,
                                     std::size_t compressOver) {
    Send(SF::EncodeServerFrame(cmd, rpcId, body, compressOver));
}

void PeerConnection::SendClientFrame(std::uint8_t cmd, std::uint8_t rpcId, const Bytes& body) {
    Send(SF::EncodeClientFrame(cmd, rpcId, body));
}

// A timeout is not reported: the result then holds fewer than n frames, so callers check its size.
std::vector<Frame> PeerConnection::WaitForFrames(std::size_t n, std::chrono::milliseconds limit) {
    std::unique_lock lock(State_->M);
    State_->Cv.wait_for(lock, limit, [&] { return State_->Frames.size() >= n; });
    return State_->Frames;
}

std::vector<Frame> PeerConnection::Frames() const {
    std::lock_guard lock(State_->M);
    return State_->Frames;
}

Bytes PeerConnection::Received() const {
    std::lock_guard lock(State_->M);
    return State_->ReceivedBytes;
}

bool PeerConnection::WaitClosed(std::chrono::milliseconds limit) {
    std::unique_lock lock(State_->M);
    return State_->Cv.wait_for(lock, limit, [&] { return State_->Closed; });
}

bool PeerConnection::IsClosed() const {
    std::lock_guard lock(State_->M);
    return State_->Closed;
}

// Errors are ignored, so the destructor may follow an explicit Close(). The cancelled read sets
// Closed from its handler, which can happen just after this returns.
void PeerConnection::Close() {
    RunOnIo([&] {
        std::error_code ignored;
        State_->Socket.shutdown(tcp::socket::shutdown_both, ignored);
        State_->Socket.close(ignored);
    });
}

struct ScriptedServer::Impl {
    tcp::acceptor Acceptor{TestIo()};
    mutable std::mutex M;  // guards Connections
    std::condition_variable Cv;
    std::vector<std::unique_ptr<PeerConnection>> Connections;

    void Accept() {
        Acceptor.async_accept([this](std::error_code ec, tcp::socket socket) {
            if (ec)
                return;
            socket.set_option(tcp::no_delay(true));
            auto state = std::make_shared<PeerConnection::State>(
                std::move(socket), SocketFrameReader::Format::ClientFrames);
            // Reading starts before the peer is listed, so a test cannot get hold of a connection
            // that is not yet receiving.
            state->Read();
            {
                std::lock_guard lock(M);
                Connections.push_back(std::make_unique<PeerConnection>(state));
            }
            Cv.notify_all();
            Accept();
        });
    }
};

ScriptedServer::ScriptedServer(std::uint16_t port) : Impl_(std::make_unique<Impl>()) {
    RunOnIo([&] {
        const tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), port);
        Impl_->Acceptor.open(ep.protocol());
        // Has to come between open and bind to take effect.
        Impl_->Acceptor.set_option(tcp::acceptor::reuse_address(true));
        Impl_->Acceptor.bind(ep);
        Impl_->Acceptor.listen();
        Impl_->Accept();
    });
}

ScriptedServer::~ScriptedServer() {
    RunOnIo([&] {
        std::error_code ignored;
        Impl_->Acceptor.close(ignored);
    });
    // The connections are moved out under the lock but destroyed after it is released: destroying
    // one waits for the I/O thread, where an accept handler may itself be waiting for this mutex.
    std::vector<std::unique_ptr<PeerConnection>> connections;
    {
        std::lock_guard lock(Impl_->M);
        connections.swap(Impl_->Connections);
    }
    connections.clear();  // closes each
    RunOnIo([] {});       // the cancelled accept has run
}

std::uint16_t ScriptedServer::Port() const {
    std::uint16_t port = 0;
    RunOnIo([&] { port = Impl_->Acceptor.local_endpoint().port(); });
    return port;
}

// The pointer belongs to the server and stays valid until the server is destroyed, since the list
// holds unique_ptrs and may grow without moving the peers.
PeerConnection* ScriptedServer::WaitForConnection(std::size_t n, std::chrono::milliseconds limit) {
    std::unique_lock lock(Impl_->M);
    if (!Impl_->Cv.wait_for(lock, limit, [&] { return Impl_->Connections.size() >= n; }))
        return nullptr;
    return Impl_->Connections.back().get();
}

std::size_t ScriptedServer::ConnectionCount() const {
    std::lock_guard lock(Impl_->M);
    return Impl_->Connections.size();
}

PeerConnection* ScriptedServer::Connection(std::size_t index) const {
    std::lock_guard lock(Impl_->M);
    return index < Impl_->Connections.size() ? Impl_->Connections[index].get() : nullptr;
}

// The probe closes when the lambda ends, so the port is released before the caller sees its
// number.
std::uint16_t UnusedPort() {
    std::uint16_t port = 0;
    RunOnIo([&] {
        tcp::acceptor probe(TestIo(), tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        port = probe.local_endpoint().port();
    });
    return port;
}

// Something must already be listening on the port. The connect completes against the listen queue,
// so it does not need the server to have accepted yet.
std::unique_ptr<PeerConnection> ConnectRawClient(std::uint16_t port) {
    std::shared_ptr<PeerConnection::State> state;
    RunOnIo([&] {
        tcp::socket socket(TestIo());
        socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        socket.set_option(tcp::no_delay(true));
        state = std::make_shared<PeerConnection::State>(std::move(socket),
                                                        SocketFrameReader::Format::ServerFrames);
        state->Read();
    });
    return std::make_unique<PeerConnection>(state);
}

}  // namespace sockettest
