#include "devserver/socket/SocketServer.h"

#include <google/protobuf/message_lite.h>
#include "Messages/LoginMsg.Proto.pb.h"

#include <asio.hpp>
#include <asio/thread_pool.hpp>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "devserver/http/ResendCache.h"
#include "net/SocketFrame.h"
#include "net/SocketFrameError.h"
#include "net/SocketFrameReader.h"
#include "platform/base/ProgressSignal.h"
#include "platform/io/Hashes.h"

namespace devserver::socket {

namespace {

namespace SF = Orvex::Net::SocketFrame;

std::atomic<std::uint64_t> framesQueued{0};  // by every server of the process
std::atomic<std::uint64_t> framesRead{0};    // handled, answer queued, by every server

using asio::ip::tcp;
using Orvex::Net::Bytes;
using Orvex::Net::SocketFrameReader;

using LoginRequestWire = Orvex::Message::LoginReqMsg;
using LoginReplyWire = Orvex::Message::LoginMsg;

constexpr PlayerId NoPlayer = -1;

void Log(const std::string& line) {
    std::clog << "[devserver socket] " << line << '\n';
}

std::span<const std::uint8_t> AsSpan(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// One client connection. Reads and writes run on the server's I/O thread; its requests run on the
// worker threads, one at a time and in the order they came (the session's strand), so a slow
// request holds up neither the I/O thread nor other connections. Send may be called from any thread
// (off the I/O thread it posts there).
class SocketServer::Session : public std::enable_shared_from_this<Session> {
public:
    Session(SocketServer::Impl& server, tcp::socket socket, std::string address,
            std::uint64_t serial);
    void Start();
    void Send(Bytes frame);
    void Close();
    PlayerId Player() const { return Player_.load(std::memory_order_acquire); }
    const std::string& Address() const { return Address_; }
    std::uint64_t Serial() const { return Serial_; }
    // Whether the peer may still be sending its login: it sent a byte, and no login was refused.
    // I/O thread only.
    bool LoggingIn() const { return Heard_ && !Refused_.load(std::memory_order_acquire); }

private:
    void Read();
    void Handle(SF::Frame&& frame);
    SocketReply Work(const SF::Frame& frame);  // on a worker
    void Answered(const SF::Frame& request, const SocketReply& reply, bool failed);
    void Queue(std::span<const std::uint8_t> frame);  // I/O thread
    void WriteNext();
    void Recount();
    void Touch() { LastFrame_ = std::chrono::steady_clock::now(); }
    void WatchIdle();
    void WatchLogin();

    SocketServer::Impl& Server_;
    tcp::socket Socket_;
    const std::string Address_;   // the peer's address, for the log
    const std::uint64_t Serial_;  // admission order: the oldest waiting connection goes first
    SocketFrameReader Reader_;
    asio::steady_timer IdleTimer_;
    asio::steady_timer LoginTimer_;
    asio::strand<asio::thread_pool::executor_type> Work_;
    std::chrono::steady_clock::time_point LastFrame_ =
        std::chrono::steady_clock::now();  // I/O thread only
    // Unsent frames in two buffers, so a small reply costs its bytes and no allocation of its own:
    // Writing_ is under way, Pending_ waits behind it. I/O thread only.
    Bytes Writing_;
    Bytes Pending_;
    std::size_t Held_ = 0;                    // their capacity, as the server's total counts it
    std::size_t InFlight_ = 0;                // requests read, not yet answered; I/O thread only
    bool ReadPaused_ = false;                 // I/O thread only: waiting for InFlight_ to drop
    bool Heard_ = false;                      // I/O thread only: a byte came from the peer
    std::atomic<PlayerId> Player_{NoPlayer};  // written by the login's worker, read anywhere
    std::string ResendKey_;  // the login token's hash: only that login's resends match; strand only
    std::atomic<bool> Closed_{false};   // written on the I/O thread, read by workers too
    std::atomic<bool> Refused_{false};  // a login was refused; written by the login's worker
};

struct SocketServer::Impl {
    SocketServer& Owner;
    TokenValidator Validator;
    Settings Config;
    SocketCommandRegistry Commands;

    asio::io_context Io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> Work;
    tcp::acceptor Acceptor{Io};
    std::thread Thread;
    std::optional<asio::thread_pool> Workers;  // from Start to Stop
    std::atomic<std::uint16_t> BoundPort{0};
    asio::steady_timer AcceptRetry{Io};
    bool Stopping = false;       // I/O thread only: Stop has begun, nothing new is accepted
    bool AcceptFailing = false;  // I/O thread only: the last accept failed (logged once per streak)
    bool Refusing = false;       // I/O thread only: the last connection was over a bound (the same)
    bool Evicting = false;       // I/O thread only: the last one closed a waiting one (the same)
    std::uint64_t Admitted = 0;  // I/O thread only: connections admitted so far

    // Guards Sessions; taken by the I/O thread and Push.
    mutable std::mutex SessionsLock;
    std::set<std::shared_ptr<Session>> Sessions;

    // The answers of each player's recent requests, for their resends and concurrent twins.
    ResendCache<SocketReply> Replies;

    std::atomic<std::size_t> Queued{0};      // Held_ over all sessions
    std::atomic<std::size_t> PeakQueued{0};  // the highest Queued so far

    Impl(SocketServer& owner, TokenValidator validator, Settings settings)
        : Owner(owner),
          Validator(std::move(validator)),
          Config(std::move(settings)),
          Replies(
              Config.ResendWindow, Config.ResendBytes,
              [](const SocketReply& reply) { return (reply ? reply->size() : 0) + sizeof reply; },
              [](const SocketReply&) { return true; }) {}

    void Accept() {
        Acceptor.async_accept([this](std::error_code ec, tcp::socket socket) {
            if (Stopping || !Acceptor.is_open()) {
                // Accepted while stopping: nothing else would ever close it.
                std::error_code ignored;
                socket.close(ignored);
                return;
            }
            if (ec) {
                // Out of descriptors or a passing network error: say so once, wait a little, go on.
                if (!AcceptFailing)
                    Log("accepting failed (" + ec.message() + "); retrying");
                AcceptFailing = true;
                AcceptRetry.expires_after(std::chrono::milliseconds(50));
                AcceptRetry.async_wait([this](std::error_code waitError) {
                    if (!waitError && !Stopping)
                        Accept();
                });
                return;
            }
            if (AcceptFailing)
                Log("accepting again");
            AcceptFailing = false;
            Admit(std::move(socket));
            Accept();
        });
    }

    // Starts a session for the accepted socket. At the bound of connections not logged in, the
    // oldest of them that has sent nothing (or whose login was refused) makes way; when every one of
    // them is sending its login,
    // the new one is closed at once. Logged-in connections have their own budget (LoggedIn).
    void Admit(tcp::socket socket) {
        std::error_code error;
        const tcp::endpoint peer = socket.remote_endpoint(error);
        if (error) {
            socket.close(error);  // gone already
            return;
        }
        const std::string address = peer.address().to_string();
        std::shared_ptr<Session> session;
        std::shared_ptr<Session> evicted;
        std::size_t waiting = 0;
        {
            std::lock_guard lock(SessionsLock);
            for (const auto& s : Sessions) {
                if (s->Player() != NoPlayer)
                    continue;
                ++waiting;
                if (!s->LoggingIn() && (!evicted || s->Serial() < evicted->Serial()))
                    evicted = s;
            }
            if (waiting < Config.Limits.MaxConnectionsBeforeLogin)
                evicted.reset();
            if (waiting < Config.Limits.MaxConnectionsBeforeLogin || evicted) {
                socket.set_option(tcp::no_delay(true), error);
                session = std::make_shared<Session>(*this, std::move(socket), address, ++Admitted);
                Sessions.insert(session);
            }
        }
        if (!session) {
            if (!Refusing)
                Log("refusing connections from " + address + ": " +
                    std::to_string(Config.Limits.MaxConnectionsBeforeLogin) +
                    " connections are logging in");
            Refusing = true;
            socket.close(error);
            return;
        }
        if (Refusing)
            Log("admitting connections again");
        Refusing = false;
        if (evicted) {
            if (!Evicting)
                Log(std::to_string(waiting) +
                    " connections not logged in: closing the oldest silent one for each new one");
            evicted->Close();
        }
        Evicting = evicted != nullptr;
        session->Start();
    }

    // A session logged in as its player: past the player's bound, the player's oldest go; past the
    // bound of logged-in connections in all, the oldest of the account holding the most (this
    // player's own when it holds as many), so other accounts never keep a player out while any of
    // them holds more than one. Only when every account holds one is the newcomer closed.
    void LoggedIn(const std::shared_ptr<Session>& session) {
        const PlayerId player = session->Player();
        if (player == NoPlayer)
            return;
        std::map<PlayerId, std::vector<std::shared_ptr<Session>>> held;
        std::size_t loggedIn = 0;
        {
            std::lock_guard lock(SessionsLock);
            for (const auto& s : Sessions) {
                if (s->Player() == NoPlayer)
                    continue;
                ++loggedIn;
                held[s->Player()].push_back(s);
            }
        }
        for (auto& [_, sessions] : held) {
            std::sort(sessions.begin(), sessions.end(),
                      [](const auto& a, const auto& b) { return a->Serial() < b->Serial(); });
        }
        std::vector<std::shared_ptr<Session>>& mine = held[player];
        std::vector<std::shared_ptr<Session>> closing;
        if (mine.size() > Config.Limits.MaxConnectionsPerPlayer) {
            Log("player " + std::to_string(player) + " holds " + std::to_string(mine.size()) +
                " connections: closing the oldest");
            const std::size_t over = mine.size() - Config.Limits.MaxConnectionsPerPlayer;
            closing.assign(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(over));
            mine.erase(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(over));
            loggedIn -= over;
        }
        while (loggedIn > Config.Limits.MaxConnections) {
            auto most = held.find(player);
            for (auto it = held.begin(); it != held.end(); ++it) {
                if (it->second.size() > most->second.size())
                    most = it;
            }
            if (most->second.size() <= 1 && most->first == player) {
                closing.push_back(session);  // every account holds one: no room for another
                break;
            }
            Log(std::to_string(loggedIn) + " connections logged in: closing the oldest of player " +
                std::to_string(most->first));
            closing.push_back(most->second.front());
            most->second.erase(most->second.begin());
            --loggedIn;
        }
        for (const auto& s : closing)
            s->Close();
    }

    void Forget(const std::shared_ptr<Session>& session) {
        std::lock_guard lock(SessionsLock);
        Sessions.erase(session);
    }

    // A session's held bytes went from `before` to `after`.
    void CountQueued(std::size_t before, std::size_t after) {
        if (after < before) {
            Queued.fetch_sub(before - after, std::memory_order_relaxed);
            return;
        }
        const std::size_t now =
            Queued.fetch_add(after - before, std::memory_order_relaxed) + (after - before);
        std::size_t peak = PeakQueued.load(std::memory_order_relaxed);
        while (now > peak && !PeakQueued.compare_exchange_weak(peak, now))
            ;
    }

    std::vector<std::shared_ptr<Session>> Snapshot() const {
        std::lock_guard lock(SessionsLock);
        return {Sessions.begin(), Sessions.end()};
    }
};

SocketServer::Session::Session(SocketServer::Impl& server, tcp::socket socket, std::string address,
                               std::uint64_t serial)
    : Server_(server),
      Socket_(std::move(socket)),
      Address_(std::move(address)),
      Serial_(serial),
      Reader_(SocketFrameReader::Format::ClientFrames, server.Config.Limits.MaxBody),
      IdleTimer_(Socket_.get_executor()),
      LoginTimer_(Socket_.get_executor()),
      Work_(asio::make_strand(server.Workers->get_executor())) {}

void SocketServer::Session::Start() {
    Touch();
    WatchIdle();
    WatchLogin();
    Read();
}

void SocketServer::Session::WatchIdle() {
    const auto timeout = Server_.Config.IdleTimeout;
    IdleTimer_.expires_at(LastFrame_ + timeout);
    IdleTimer_.async_wait([self = shared_from_this(), timeout](std::error_code ec) {
        if (ec || self->Closed_)
            return;
        if (std::chrono::steady_clock::now() - self->LastFrame_ >= timeout) {
            Log("closing a connection without frames for " + std::to_string(timeout.count()) +
                " ms");
            return self->Close();
        }
        self->WatchIdle();
    });
}

void SocketServer::Session::WatchLogin() {
    const auto deadline = Server_.Config.Limits.LoginDeadline;
    LoginTimer_.expires_after(deadline);
    LoginTimer_.async_wait([self = shared_from_this(), deadline](std::error_code ec) {
        if (ec || self->Closed_ || self->Player() != NoPlayer)
            return;
        Log("closing a connection not logged in within " + std::to_string(deadline.count()) +
            " ms");
        self->Close();
    });
}

void SocketServer::Session::Read() {
    const auto space = Reader_.FreeSpace();
    Socket_.async_read_some(
        asio::buffer(space.data(), space.size()),
        [self = shared_from_this()](std::error_code ec, std::size_t n) {
            if (ec)
                return self->Close();
            self->Heard_ = self->Heard_ || n > 0;
            try {
                self->Reader_.Commit(n, [&](SF::Frame&& f) {
                    self->Touch();
                    self->Handle(std::move(f));
                });
            } catch (const std::exception& e) {
                // A broken stream: this connection is done.
                Log(std::string("closing a connection: ") + e.what());
                return self->Close();
            }
            if (self->Closed_)
                return;
            // With its bound of requests at work, the connection reads on once they are answered.
            if (self->InFlight_ >= self->Server_.Config.Limits.MaxRequestsInFlight)
                self->ReadPaused_ = true;
            else
                self->Read();
        });
}

void SocketServer::Session::Handle(SF::Frame&& frame) {
    if (Closed_)
        return;
    if (frame.Cmd == SocketServer::HeartbeatCmd) {
        // The client only needs a frame to arrive. Answered as a push (rpc id 0, no body): a client
        // that matches replies by id alone could take a reply with the heartbeat's id for that of
        // another pending request, whose reply type counts ids separately. At once when nothing is
        // at work, else after the requests before it, so answers keep the order of their frames.
        frame.RpcId = 0;
        if (InFlight_ == 0) {
            static const Bytes HeartbeatAnswer = SF::EncodeServerFrame(
                SocketServer::HeartbeatCmd, 0, std::span<const std::uint8_t>());
            Queue(HeartbeatAnswer);
            framesRead.fetch_add(1);
            platform::ProgressSignal::Notify();
            return;
        }
    }
    ++InFlight_;
    asio::post(Work_, [self = shared_from_this(), frame = std::move(frame)]() mutable {
        SocketReply reply;
        bool failed = false;
        try {
            reply = self->Work(frame);
        } catch (const std::exception& e) {
            // A request that does not parse or a handler failure: this connection is done.
            Log(std::string("closing a connection: ") + e.what());
            failed = true;
        }
        auto io = self->Socket_.get_executor();
        asio::post(io, [self = std::move(self), frame = std::move(frame), reply = std::move(reply),
                        failed] { self->Answered(frame, reply, failed); });
    });
}

SocketReply SocketServer::Session::Work(const SF::Frame& frame) {
    if (Closed_)
        return std::nullopt;
    if (frame.Cmd == SocketServer::HeartbeatCmd)
        return std::string();  // its answer, behind those of the requests before it
    std::string body;
    if (frame.Body)
        body.assign(frame.Body->begin(), frame.Body->end());

    if (frame.Cmd == SocketServer::LoginCmd) {
        LoginRequestWire request;
        if (frame.Body && !request.ParseFromString(body))
            throw SocketBadRequest("login request does not parse");
        std::optional<PlayerId> player =
            Server_.Validator ? Server_.Validator(request.token()) : std::nullopt;
        // The part's reply may refuse a player the token names (no character): not logged in then.
        std::optional<std::string> answer;
        if (Server_.Config.LoginReply)
            answer = Server_.Config.LoginReply(player);
        Player_.store(player.value_or(NoPlayer), std::memory_order_release);
        Refused_.store(!player, std::memory_order_release);
        ResendKey_ = player ? platform::Hashes::Sha256Hex(request.token()) : std::string();
        // The token itself is never logged.
        Log(player ? "player " + std::to_string(*player) + " logged in" : "socket login refused");
        if (player) {
            asio::post(Socket_.get_executor(),
                       [self = shared_from_this()] { self->Server_.LoggedIn(self); });
        }
        if (answer)
            return *answer;
        LoginReplyWire reply;
        reply.set_success(player.has_value());
        return reply.SerializeAsString();
    }

    const PlayerId player = Player();
    if (player == NoPlayer) {
        Log("command " + std::to_string(frame.Cmd) + " before login, not answered");
        return std::nullopt;
    }
    const SocketCommandHandler* handler = Server_.Commands.Find(frame.Cmd);
    if (!handler) {
        Log("no handler for command " + std::to_string(frame.Cmd) + ", not answered");
        return std::nullopt;
    }
    const SocketRequest request{Server_.Owner, player, frame.Cmd, frame.Body ? &body : nullptr};
    // A frame equal to a recent one of this login (command, rpc id and body) is its resend: it
    // gets that answer and changes nothing again. The client's ids of one reply type come back only
    // after 128 requests of that type, well past the kept window.
    const std::string key = ResendKey_ + ':' + std::to_string(frame.Cmd) + ':' +
                            std::to_string(frame.RpcId) + ':' + platform::Hashes::Sha256Hex(body);
    return Server_.Replies.Run(player, key, [&] { return (*handler)(request); });
}

void SocketServer::Session::Answered(const SF::Frame& request, const SocketReply& reply,
                                     bool failed) {
    // Counted once handled, failed or not: its answer (if any) is queued by then.
    struct Counted {
        ~Counted() {
            framesRead.fetch_add(1);
            platform::ProgressSignal::Notify();
        }
    } counted;
    --InFlight_;
    if (Closed_)
        return;
    if (failed)
        return Close();
    if (reply)
        Queue(SF::EncodeServerFrame(request.Cmd, request.RpcId, AsSpan(*reply)));
    if (ReadPaused_ && !Closed_ && InFlight_ < Server_.Config.Limits.MaxRequestsInFlight) {
        ReadPaused_ = false;
        Read();
    }
}

void SocketServer::Session::Send(Bytes frame) {
    // Pushes made on the I/O thread (by a command's handler) are queued at once, in order with its
    // reply; those of other threads go there first.
    asio::dispatch(Socket_.get_executor(),
                   [self = shared_from_this(), frame = std::move(frame)] { self->Queue(frame); });
}

void SocketServer::Session::Queue(std::span<const std::uint8_t> frame) {
    if (Closed_)
        return;
    // A peer that does not read may not grow the server past what its connection may hold.
    const bool loggedIn = Player() != NoPlayer;
    const std::size_t bound = loggedIn ? Server_.Config.Limits.MaxQueuedBytes
                                       : Server_.Config.Limits.MaxQueuedBytesBeforeLogin;
    const std::size_t needed = Pending_.size() + frame.size();
    if (needed > Pending_.capacity()) {
        // Double while that fits the bound, so a stream of small replies costs few allocations.
        constexpr std::size_t SmallestBuffer = 256;
        std::size_t capacity = std::max({needed, 2 * Pending_.capacity(), SmallestBuffer});
        if (Writing_.capacity() + capacity > bound)
            capacity = needed;
        if (Writing_.capacity() + capacity > bound) {
            Log("protocol error: more than " + std::to_string(bound) + " bytes queued for a " +
                (loggedIn ? "" : "not logged-in ") + "connection that does not read; closing it");
            return Close();
        }
        Pending_.reserve(capacity);
        Recount();
    }
    Pending_.insert(Pending_.end(), frame.begin(), frame.end());
    framesQueued.fetch_add(1);
    if (Writing_.empty())
        WriteNext();
}

void SocketServer::Session::WriteNext() {
    std::swap(Writing_, Pending_);
    asio::async_write(Socket_, asio::buffer(Writing_),
                      [self = shared_from_this()](std::error_code ec, std::size_t) {
                          // A session closed while this write was under way has nothing left to send.
                          if (ec || self->Closed_)
                              return self->Close();
                          self->Touch();
                          self->Writing_.clear();
                          // A burst's buffer is not kept for the life of the connection.
                          constexpr std::size_t KeptCapacity = 64u << 10;
                          if (self->Writing_.capacity() > KeptCapacity)
                              Bytes().swap(self->Writing_);
                          self->Recount();
                          if (!self->Pending_.empty())
                              self->WriteNext();
                      });
}

void SocketServer::Session::Recount() {
    const std::size_t held = Writing_.capacity() + Pending_.capacity();
    Server_.CountQueued(Held_, held);
    Held_ = held;
}

void SocketServer::Session::Close() {
    if (Closed_)
        return;
    Closed_ = true;
    Player_.store(NoPlayer, std::memory_order_release);
    Server_.CountQueued(Held_, 0);  // freed with the session, soon after the last handler
    Held_ = 0;
    std::error_code ignored;
    IdleTimer_.cancel();
    LoginTimer_.cancel();
    Socket_.shutdown(tcp::socket::shutdown_both, ignored);
    Socket_.close(ignored);
    // The buffers stay until the session goes: a write under way still points into Writing_.
    Server_.Forget(shared_from_this());
}

std::uint64_t SocketServer::FramesQueued() {
    return framesQueued.load();
}

std::uint64_t SocketServer::FramesRead() {
    return framesRead.load();
}

SocketServer::SocketServer(TokenValidator validator)
    : SocketServer(std::move(validator), Settings{}) {}

SocketServer::SocketServer(TokenValidator validator, Settings settings)
    : Impl_(std::make_unique<Impl>(*this, std::move(validator), std::move(settings))) {}

SocketServer::~SocketServer() {
    Stop();
}

SocketCommandRegistry& SocketServer::Commands() {
    return Impl_->Commands;
}

void SocketServer::Start() {
    Impl& s = *Impl_;
    if (s.Thread.joinable())
        return;
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(s.Config.Host), s.Config.Port);
        s.Acceptor.open(endpoint.protocol());
        s.Acceptor.set_option(tcp::acceptor::reuse_address(true));
        s.Acceptor.bind(endpoint);
        s.Acceptor.listen();
    } catch (const std::exception& e) {
        std::error_code ignored;
        s.Acceptor.close(ignored);
        throw std::runtime_error("cannot listen on " + s.Config.Host + ":" +
                                 std::to_string(s.Config.Port) +
                                 " (socket port in use?): " + e.what());
    }
    s.BoundPort = s.Acceptor.local_endpoint().port();
    s.Workers.emplace(std::max<std::size_t>(s.Config.Workers, 1));
    s.Io.restart();
    s.Stopping = false;
    s.Work.emplace(s.Io.get_executor());
    s.Accept();
    s.Thread = std::thread([&s] { s.Io.run(); });
    Log("listening on " + s.Config.Host + ":" + std::to_string(s.BoundPort.load()));
}

void SocketServer::Stop() {
    Impl& s = *Impl_;
    if (!s.Thread.joinable())
        return;
    asio::post(s.Io, [&s] {
        s.Stopping = true;
        std::error_code ignored;
        s.AcceptRetry.cancel();
        s.Acceptor.close(ignored);
        for (const auto& session : s.Snapshot())
            session->Close();
    });
    // Requests under way finish (closed sessions skip theirs) while the loop still takes their
    // answers; then the loop runs out of work.
    s.Workers->join();
    s.Work.reset();
    s.Thread.join();
    s.Io.stop();
    // Handlers that never ran (the loop ended first) still hold sessions: drop them closed.
    for (const auto& session : s.Snapshot())
        session->Close();
    s.Workers.reset();
}

std::uint16_t SocketServer::Port() const {
    return Impl_->BoundPort.load();
}

std::size_t SocketServer::Push(PlayerId player, std::uint8_t cmd,
                               const google::protobuf::MessageLite& message) {
    return Push(player, cmd, message.SerializeAsString());
}

std::size_t SocketServer::Push(PlayerId player, std::uint8_t cmd, const std::string& body) {
    const Bytes frame = SF::EncodeServerFrame(cmd, 0, AsSpan(body));
    std::size_t queued = 0;
    for (const auto& session : Impl_->Snapshot()) {
        if (session->Player() != player)
            continue;
        session->Send(frame);
        ++queued;
    }
    return queued;
}

std::size_t SocketServer::ConnectionCount() const {
    return Impl_->Snapshot().size();
}

std::size_t SocketServer::ConnectionCount(PlayerId player) const {
    std::size_t n = 0;
    for (const auto& session : Impl_->Snapshot())
        n += session->Player() == player ? 1 : 0;
    return n;
}

std::size_t SocketServer::QueuedBytes() const {
    return Impl_->Queued.load(std::memory_order_relaxed);
}

std::size_t SocketServer::PeakQueuedBytes() const {
    return Impl_->PeakQueued.load(std::memory_order_relaxed);
}

void SocketServer::DropConnections() {
    Impl& s = *Impl_;
    asio::post(s.Io, [&s] {
        for (const auto& session : s.Snapshot())
            session->Close();
    });
}

}  // namespace devserver::socket
