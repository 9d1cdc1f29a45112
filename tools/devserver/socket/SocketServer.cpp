#include "devserver/socket/SocketServer.h"

#include <google/protobuf/message_lite.h>
#include "Messages/LoginMsg.Proto.pb.h"

#include <asio.hpp>

#include <atomic>
#include <deque>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#include "net/SocketFrame.h"
#include "net/SocketFrameError.h"
#include "net/SocketFrameReader.h"

namespace devserver::socket {

namespace {

namespace SF = Orvex::Net::SocketFrame;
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

// One client connection. Reads, handlers and writes all run on the server's I/O thread; Send may be
// called from any thread and posts there.
class SocketServer::Session : public std::enable_shared_from_this<Session> {
public:
    Session(SocketServer::Impl& server, tcp::socket socket);
    void Start();
    void Send(Bytes frame);
    void Close();
    PlayerId Player() const { return Player_.load(std::memory_order_acquire); }

private:
    void Read();
    void Handle(SF::Frame&& frame);
    void Reply(const SF::Frame& request, const std::string& body);
    void WriteNext();
    void Touch() { LastFrame_ = std::chrono::steady_clock::now(); }
    void WatchIdle();

    SocketServer::Impl& Server_;
    tcp::socket Socket_;
    SocketFrameReader Reader_;
    asio::steady_timer IdleTimer_;
    std::chrono::steady_clock::time_point LastFrame_ =
        std::chrono::steady_clock::now();     // I/O thread only
    std::deque<Bytes> Outbox_;                // frames not yet written, in order; I/O thread only
    std::size_t OutboxBytes_ = 0;             // bytes in Outbox_
    std::atomic<PlayerId> Player_{NoPlayer};  // written on the I/O thread, read by Push
    bool Closed_ = false;                     // I/O thread only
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
    std::atomic<std::uint16_t> BoundPort{0};
    asio::steady_timer AcceptRetry{Io};
    bool Stopping = false;       // I/O thread only: Stop has begun, nothing new is accepted
    bool AcceptFailing = false;  // I/O thread only: the last accept failed (logged once per streak)

    mutable std::mutex SessionsLock;  // guards Sessions; taken by the I/O thread and Push
    std::set<std::shared_ptr<Session>> Sessions;

    Impl(SocketServer& owner, TokenValidator validator, Settings settings)
        : Owner(owner), Validator(std::move(validator)), Config(std::move(settings)) {}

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
            std::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            auto session = std::make_shared<Session>(*this, std::move(socket));
            {
                std::lock_guard lock(SessionsLock);
                Sessions.insert(session);
            }
            session->Start();
            Accept();
        });
    }

    void Forget(const std::shared_ptr<Session>& session) {
        std::lock_guard lock(SessionsLock);
        Sessions.erase(session);
    }

    std::vector<std::shared_ptr<Session>> Snapshot() const {
        std::lock_guard lock(SessionsLock);
        return {Sessions.begin(), Sessions.end()};
    }
};

SocketServer::Session::Session(SocketServer::Impl& server, tcp::socket socket)
    : Server_(server),
      Socket_(std::move(socket)),
      Reader_(SocketFrameReader::Format::ClientFrames, server.Config.MaxBody),
      IdleTimer_(Socket_.get_executor()) {}

void SocketServer::Session::Start() {
    Touch();
    WatchIdle();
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

void SocketServer::Session::Read() {
    const auto space = Reader_.FreeSpace();
    Socket_.async_read_some(asio::buffer(space.data(), space.size()),
                            [self = shared_from_this()](std::error_code ec, std::size_t n) {
                                if (ec)
                                    return self->Close();
                                try {
                                    self->Reader_.Commit(n, [&](SF::Frame&& f) {
                                        self->Touch();
                                        self->Handle(std::move(f));
                                    });
                                } catch (const std::exception& e) {
                                    // A broken stream or a handler failure: this connection is done.
                                    Log(std::string("closing a connection: ") + e.what());
                                    return self->Close();
                                }
                                if (!self->Closed_)
                                    self->Read();
                            });
}

void SocketServer::Session::Handle(SF::Frame&& frame) {
    if (Closed_)
        return;
    static const std::string NoBody;
    if (frame.Cmd == SocketServer::HeartbeatCmd) {
        // The client only needs a frame to arrive. Answered as a push (rpc id 0, no body): a client
        // that matches replies by id alone could take a reply with the heartbeat's id for that of
        // another pending request, whose reply type counts ids separately.
        return Send(SF::EncodeServerFrame(SocketServer::HeartbeatCmd, 0, AsSpan(NoBody)));
    }
    std::string body;
    if (frame.Body)
        body.assign(frame.Body->begin(), frame.Body->end());

    if (frame.Cmd == SocketServer::LoginCmd) {
        LoginRequestWire request;
        if (frame.Body && !request.ParseFromString(body))
            throw SocketBadRequest("login request does not parse");
        const std::optional<PlayerId> player =
            Server_.Validator ? Server_.Validator(request.token()) : std::nullopt;
        Player_.store(player.value_or(NoPlayer), std::memory_order_release);
        // The token itself is never logged.
        Log(player ? "player " + std::to_string(*player) + " logged in" : "socket login refused");
        if (Server_.Config.LoginReply)
            return Reply(frame, Server_.Config.LoginReply(player));
        LoginReplyWire reply;
        reply.set_success(player.has_value());
        return Reply(frame, reply.SerializeAsString());
    }

    const PlayerId player = Player();
    if (player == NoPlayer) {
        Log("command " + std::to_string(frame.Cmd) + " before login, not answered");
        return;
    }
    const SocketCommandHandler* handler = Server_.Commands.Find(frame.Cmd);
    if (!handler) {
        Log("no handler for command " + std::to_string(frame.Cmd) + ", not answered");
        return;
    }
    const SocketRequest request{Server_.Owner, player, frame.Cmd, frame.Body ? &body : nullptr};
    const SocketReply reply = (*handler)(request);
    if (reply)
        Reply(frame, *reply);
}

void SocketServer::Session::Reply(const SF::Frame& request, const std::string& body) {
    Send(SF::EncodeServerFrame(request.Cmd, request.RpcId, AsSpan(body)));
}

void SocketServer::Session::Send(Bytes frame) {
    asio::post(Socket_.get_executor(), [self = shared_from_this(),
                                        frame = std::move(frame)]() mutable {
        if (self->Closed_)
            return;
        // A peer that does not read may not grow the server without bound.
        if (self->OutboxBytes_ + frame.size() > self->Server_.Config.MaxQueuedBytes) {
            Log("protocol error: more than " + std::to_string(self->Server_.Config.MaxQueuedBytes) +
                " bytes queued for a connection that does not read; closing it");
            return self->Close();
        }
        self->OutboxBytes_ += frame.size();
        self->Outbox_.push_back(std::move(frame));
        if (self->Outbox_.size() == 1)
            self->WriteNext();
    });
}

void SocketServer::Session::WriteNext() {
    asio::async_write(Socket_, asio::buffer(Outbox_.front()),
                      [self = shared_from_this()](std::error_code ec, std::size_t) {
                          // A session closed while this write was under way has nothing left to send.
                          if (ec || self->Closed_)
                              return self->Close();
                          self->Touch();
                          self->OutboxBytes_ -= self->Outbox_.front().size();
                          self->Outbox_.pop_front();
                          if (!self->Outbox_.empty())
                              self->WriteNext();
                      });
}

void SocketServer::Session::Close() {
    if (Closed_)
        return;
    Closed_ = true;
    Player_.store(NoPlayer, std::memory_order_release);
    std::error_code ignored;
    IdleTimer_.cancel();
    Socket_.shutdown(tcp::socket::shutdown_both, ignored);
    Socket_.close(ignored);
    // The outbox stays until the session goes: a write under way still points into its front frame.
    Server_.Forget(shared_from_this());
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
    const tcp::endpoint endpoint(asio::ip::make_address(s.Config.Host), s.Config.Port);
    s.Acceptor.open(endpoint.protocol());
    s.Acceptor.set_option(tcp::acceptor::reuse_address(true));
    s.Acceptor.bind(endpoint);
    s.Acceptor.listen();
    s.BoundPort = s.Acceptor.local_endpoint().port();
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
    s.Work.reset();
    s.Thread.join();
    s.Io.stop();
    // Handlers that never ran (the loop ended first) still hold sessions: drop them closed.
    for (const auto& session : s.Snapshot())
        session->Close();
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

void SocketServer::DropConnections() {
    Impl& s = *Impl_;
    asio::post(s.Io, [&s] {
        for (const auto& session : s.Snapshot())
            session->Close();
    });
}

}  // namespace devserver::socket
