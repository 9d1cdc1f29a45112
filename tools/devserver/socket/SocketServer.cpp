#include "devserver/socket/SocketServer.h"

#include <google/protobuf/message_lite.h>
#include "Messages/LoginMsg.Proto.pb.h"

#include <asio.hpp>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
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
// Pushes of other threads handed to a connection's strand and not queued (or dropped) yet:
// counted with the queued ones, so a driven client waits for a push that a request's handler made
// before its reply, however late the strand takes it.
std::atomic<std::uint64_t> framesOnTheirWay{0};
// What closed connections took with them (queued for them, read off them): a driven client leaves
// out a request its closed connection never delivered and an answer it never read.
std::atomic<std::uint64_t> framesQueuedRetired{0};
std::atomic<std::uint64_t> framesReadRetired{0};
std::atomic<std::uint64_t> sessionsClosed{0};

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

// One event loop per I/O thread, each connection on one of them: a loop of its own thread hands
// nothing between threads (a loop run by several threads wakes a second one to poll while the
// first runs a handler).
struct SocketServer::Loop {
    asio::io_context Io{1};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> Work;
    std::thread Thread;                       // from Start to Stop
    std::atomic<std::size_t> Connections{0};  // open sessions on it

    // The reactor (its epoll, eventfd and timerfd descriptors) is made here, with the server,
    // and not by the first connection handed to this loop: made then, it could meet a process
    // out of descriptors and throw on the I/O thread.
    Loop() { asio::steady_timer reactor(Io); }
};

// One client connection. Its reads, writes, timers and requests all run on the one I/O thread it
// was given (its "strand"): a request is answered where its frame was read, one at a time and in
// the order the frames came, with no hand-off to another thread and back (each was a thread
// wake-up on the round trip). Connections of the other threads go on meanwhile. Send and CloseSoon
// may be called from any thread (off the strand they post there); everything else is strand only.
class SocketServer::Session : public std::enable_shared_from_this<Session> {
public:
    Session(SocketServer::Impl& server, Loop& loop, tcp::socket socket, std::string address,
            std::uint64_t serial);
    void Start();  // any thread
    void Send(Bytes frame);
    void CloseSoon();  // any thread
    void Close();      // strand only
    PlayerId Player() const { return Player_.load(std::memory_order_acquire); }
    // CloseSoon was called: the admission counts leave it out before its strand closes it.
    bool Closing() const { return Closing_.load(std::memory_order_acquire); }
    const std::string& Address() const { return Address_; }
    std::uint64_t Serial() const { return Serial_; }
    // Whether the peer has sent nothing (or its login was refused): the one to make way at the
    // bound. Bytes waiting unread behind a busy I/O thread count as sent. Any thread.
    bool Silent() const;
    // How fast the peer sends: its bytes a second since it connected, a newcomer counted as having
    // sent one byte in a quarter second more than its age (a client sends its login within
    // milliseconds of connecting; one that trickles it falls to its own rate); 0 once its login
    // was refused. Any thread.
    double Rate(std::chrono::steady_clock::time_point now) const;
    // When the peer last sent a byte (its connection's start before that). Any thread.
    std::chrono::steady_clock::time_point LastHeard() const {
        return std::chrono::steady_clock::time_point(
            std::chrono::steady_clock::duration(LastHeard_.load(std::memory_order_relaxed)));
    }

private:
    void FirstRead();
    void Read();
    void Received(std::error_code ec, std::size_t n, std::size_t space);
    void Handle(SF::Frame&& frame);
    void Answer(SF::Frame&& frame);
    SocketReply Work(const SF::Frame& frame);
    // The kept answers' key of a request of this login: equal only for equal frames.
    std::string ResendKey(std::uint8_t cmd, std::uint8_t rpcId, const std::string& body) const;
    void Queue(std::span<const std::uint8_t> frame);
    void WriteNext();
    void Written();  // Writing_ went out whole
    void Recount();
    void Touch() { LastFrame_ = std::chrono::steady_clock::now(); }
    void WatchIdle();
    void WatchLogin();

    SocketServer::Impl& Server_;
    Loop& Loop_;  // the I/O thread it runs on; counts it while open
    tcp::socket Socket_;
    const std::string Address_;   // the peer's address, for the log
    const std::uint64_t Serial_;  // admission order: the oldest waiting connection goes first
    SocketFrameReader Reader_;
    asio::steady_timer IdleTimer_;
    asio::steady_timer LoginTimer_;
    std::chrono::steady_clock::time_point LastFrame_ = std::chrono::steady_clock::now();
    // Unsent frames in two buffers, so a small reply costs its bytes and no allocation of its own:
    // Writing_ is under way, Pending_ waits behind it.
    Bytes Writing_;
    Bytes Pending_;
    bool Answering_ = false;  // in Handle: what is queued is written once the frame is counted
    std::uint64_t QueuedHere_ = 0;  // frames queued and read on this connection, until it closes
    std::uint64_t ReadHere_ = 0;
    // In Received, after the first of its frames went out: the answers of the rest of that read
    // go together once it is handled, a send for all rather than one each.
    bool Batching_ = false;
    bool Drained_ = false;  // the last read took less than its space: the kernel held no more
    std::size_t Held_ = 0;  // their capacity, as the server's total counts it
    std::atomic<bool> Heard_{false};  // a byte came from the peer; read by the acceptor
    const std::chrono::steady_clock::time_point Opened_ = std::chrono::steady_clock::now();
    std::atomic<std::uint64_t> BytesIn_{0};  // read from the peer so far
    std::atomic<std::chrono::steady_clock::rep> LastHeard_{Opened_.time_since_epoch().count()};
    std::atomic<PlayerId> Player_{NoPlayer};  // written by the login, read anywhere
    std::string ResendKey_;  // the login token's hash: only that login's resends match
    std::atomic<bool> Closed_{false};
    std::atomic<bool> Closing_{false};
    std::atomic<bool> Refused_{false};  // a login was refused
    // The descriptor, for Silent from the acceptor's strand: closed under the lock, so it is never
    // asked once the number may name another socket.
    mutable std::mutex DescriptorLock_;
    int Descriptor_ = -1;
};

struct SocketServer::Impl {
    SocketServer& Owner;
    TokenValidator Validator;
    Settings Config;
    SocketCommandRegistry Commands;

    std::vector<std::unique_ptr<Loop>> Loops;
    bool Running = false;  // Start to Stop; the caller's thread
    // The acceptor and the admission flags below live on the first loop, which holds no
    // connection: a slow request never holds up the next client's admission.
    asio::io_context::executor_type Accepting;
    tcp::acceptor Acceptor{Accepting};
    std::atomic<std::uint16_t> BoundPort{0};
    asio::steady_timer AcceptRetry{Accepting};
    bool Stopping = false;       // Stop has begun, nothing new is accepted
    bool AcceptFailing = false;  // the last accept failed (logged once per streak)
    bool Evicting = false;       // the last one closed a waiting one (the same)
    std::uint64_t Admitted = 0;  // connections admitted so far
    Loop* NextLoop = nullptr;    // the loop of the connection being accepted

    // Guards Sessions; taken by the acceptor, the sessions and Push.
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
          Loops(MakeLoops(std::max<std::size_t>(Config.Threads, 1) + 1)),
          Accepting(Loops.front()->Io.get_executor()),
          Replies(
              Config.ResendWindow, Config.ResendBytes,
              [](const SocketReply& reply) { return (reply ? reply->size() : 0) + sizeof reply; },
              [](const SocketReply&) { return true; }) {}

    static std::vector<std::unique_ptr<Loop>> MakeLoops(std::size_t count) {
        std::vector<std::unique_ptr<Loop>> loops;
        for (std::size_t i = 0; i < count; ++i)
            loops.push_back(std::make_unique<Loop>());
        return loops;
    }

    void Accept() {
        // A connection goes to the loop holding the fewest, so while there are no more connections
        // than loops a slow request holds up no other client.
        NextLoop = Loops[1].get();
        for (std::size_t i = 2; i < Loops.size(); ++i) {
            if (Loops[i]->Connections.load() < NextLoop->Connections.load())
                NextLoop = Loops[i].get();
        }
        Acceptor.async_accept(asio::any_io_executor(NextLoop->Io.get_executor()),
                              [this](std::error_code ec, tcp::socket socket) {
                                  if (Stopping || !Acceptor.is_open()) {
                                      // Accepted while stopping: nothing else would ever close it.
                                      std::error_code ignored;
                                      socket.close(ignored);
                                      sessionsClosed.fetch_add(1);  // the client counts it
                                      platform::ProgressSignal::Notify();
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

    // Of `sessions`, those of the peer address holding the most of them.
    static std::vector<std::shared_ptr<Session>> OfBusiestAddress(
        const std::vector<std::shared_ptr<Session>>& sessions) {
        std::map<std::string, std::size_t> held;
        for (const auto& s : sessions)
            ++held[s->Address()];
        const std::string* busiest = nullptr;
        std::size_t most = 0;
        for (const auto& [address, n] : held) {
            if (n > most) {
                most = n;
                busiest = &address;
            }
        }
        std::vector<std::shared_ptr<Session>> of;
        for (const auto& s : sessions) {
            if (busiest != nullptr && s->Address() == *busiest)
                of.push_back(s);
        }
        return of;
    }

    // Starts a session for the accepted socket; the newcomer always gets in. At the bound of
    // connections not logged in, one of the address holding the most of them makes way: the
    // slowest sender (Rate: one whose login was refused first, then idle sockets and trickled
    // logins), the oldest among equals. A login that arrives whole is handled as it is read, so
    // only a peer that trickles it, or sends nothing, waits here.
    // Logged-in connections have their own budget (LoggedIn).
    void Admit(tcp::socket socket) {
        std::error_code error;
        const tcp::endpoint peer = socket.remote_endpoint(error);
        if (error) {
            socket.close(error);          // gone already
            sessionsClosed.fetch_add(1);  // a connection the client opened and closed
            platform::ProgressSignal::Notify();
            return;
        }
        const std::string address = peer.address().to_string();
        std::shared_ptr<Session> session;
        std::shared_ptr<Session> evicted;
        std::size_t waiting = 0;
        {
            std::lock_guard lock(SessionsLock);
            std::vector<std::shared_ptr<Session>> pending;
            for (const auto& s : Sessions) {
                if (s->Player() == NoPlayer && !s->Closing())
                    pending.push_back(s);
            }
            waiting = pending.size();
            if (waiting >= Config.Limits.MaxConnectionsBeforeLogin) {
                const auto now = std::chrono::steady_clock::now();
                double slowest = 0;
                for (const auto& s : OfBusiestAddress(pending)) {
                    const double rate = s->Rate(now);
                    if (!evicted || rate < slowest ||
                        (rate == slowest && s->Serial() < evicted->Serial())) {
                        evicted = s;
                        slowest = rate;
                    }
                }
            }
            socket.set_option(tcp::no_delay(true), error);
            session =
                std::make_shared<Session>(*this, *NextLoop, std::move(socket), address, ++Admitted);
            Sessions.insert(session);
        }
        if (evicted) {
            if (!Evicting)
                Log(std::to_string(waiting) +
                    " connections not logged in: closing the slowest for each new one");
            evicted->CloseSoon();
        }
        Evicting = evicted != nullptr;
        session->Start();
    }

    // A session logged in as its player: past the player's bound, the player's oldest go; past the
    // bound of logged-in connections in all, the oldest of the account holding the most (this
    // player's own when it holds as many), so other accounts never keep a player out while any of
    // them holds more than one; when every account holds one, the connection heard from least
    // recently (of the peer address holding the most), never the newcomer.
    void LoggedIn(const std::shared_ptr<Session>& session) {
        const PlayerId player = session->Player();
        if (player == NoPlayer)
            return;
        std::map<PlayerId, std::vector<std::shared_ptr<Session>>> held;
        std::size_t loggedIn = 0;
        {
            std::lock_guard lock(SessionsLock);
            for (const auto& s : Sessions) {
                if (s->Player() == NoPlayer || s->Closing())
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
            if (most->second.size() <= 1) {
                // Every account holds one: of the address holding the most, the connection heard
                // from least recently makes way, never the one that just logged in.
                std::vector<std::shared_ptr<Session>> others;
                for (const auto& [id, sessions] : held) {
                    for (const auto& s : sessions) {
                        if (s != session)
                            others.push_back(s);
                    }
                }
                std::shared_ptr<Session> quietest;
                for (const auto& s : OfBusiestAddress(others)) {
                    if (!quietest || s->LastHeard() < quietest->LastHeard())
                        quietest = s;
                }
                if (!quietest)
                    break;
                Log(std::to_string(loggedIn) +
                    " connections logged in, one per account: closing the one heard from least "
                    "recently");
                closing.push_back(quietest);
                for (auto& [id, sessions] : held)
                    std::erase(sessions, quietest);
                --loggedIn;
                continue;
            }
            Log(std::to_string(loggedIn) + " connections logged in: closing the oldest of player " +
                std::to_string(most->first));
            closing.push_back(most->second.front());
            most->second.erase(most->second.begin());
            --loggedIn;
        }
        for (const auto& s : closing)
            s->CloseSoon();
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

SocketServer::Session::Session(SocketServer::Impl& server, Loop& loop, tcp::socket socket,
                               std::string address, std::uint64_t serial)
    : Server_(server),
      Loop_(loop),
      Socket_(std::move(socket)),
      Address_(std::move(address)),
      Serial_(serial),
      Reader_(SocketFrameReader::Format::ClientFrames, server.Config.Limits.MaxBody),
      IdleTimer_(Socket_.get_executor()),
      LoginTimer_(Socket_.get_executor()),
      Descriptor_(Socket_.native_handle()) {
    Loop_.Connections.fetch_add(1);
}

bool SocketServer::Session::Silent() const {
    if (Refused_.load(std::memory_order_acquire))
        return true;
    // The kernel's count first: FirstRead marks the peer heard before it takes any byte, so bytes
    // gone from the count were heard by the time it is read.
    {
        std::lock_guard lock(DescriptorLock_);
        int bytes = 0;
        if (Descriptor_ >= 0 && ::ioctl(Descriptor_, FIONREAD, &bytes) == 0 && bytes > 0)
            return false;
    }
    return !Heard_.load(std::memory_order_seq_cst);
}

double SocketServer::Session::Rate(std::chrono::steady_clock::time_point now) const {
    if (Refused_.load(std::memory_order_acquire))
        return 0;
    constexpr double Grace = 0.25;  // seconds
    const double seconds = std::chrono::duration<double>(now - Opened_).count() + Grace;
    // Bytes waiting unread behind a busy I/O thread count as sent.
    const std::uint64_t bytes = BytesIn_.load(std::memory_order_relaxed) + (Silent() ? 0 : 1);
    return static_cast<double>(bytes + 1) / seconds;
}

void SocketServer::Session::Start() {
    asio::dispatch(Socket_.get_executor(), [self = shared_from_this()] {
        // Reads after a wait never block the loop, whatever woke it.
        std::error_code ignored;
        self->Socket_.non_blocking(true, ignored);
        self->Touch();
        self->WatchIdle();
        self->WatchLogin();
        self->FirstRead();
    });
}

// The first bytes are waited for, not read at once: the peer is marked heard before a byte leaves
// the kernel, so the acceptor never sees a sending peer as silent between the two.
void SocketServer::Session::FirstRead() {
    Socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](std::error_code ec) {
        if (ec || self->Closed_)
            return self->Close();
        std::error_code error;
        if (self->Socket_.available(error) > 0)
            self->Heard_.store(true, std::memory_order_seq_cst);
        self->Read();
    });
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

// After a read that left space, the kernel holds nothing more: the next bytes are waited for and
// then read, instead of a read that finds nothing before the wait (one call less per frame). This
// loop's one thread runs the handler and the poll, so readiness that comes meanwhile is reported
// once the wait is queued. A full read may have left bytes behind and reads again at once.
void SocketServer::Session::Read() {
    const auto space = Reader_.FreeSpace();
    if (!Drained_) {
        Socket_.async_read_some(
            asio::buffer(space.data(), space.size()),
            [self = shared_from_this(), size = space.size()](std::error_code ec, std::size_t n) {
                self->Received(ec, n, size);
            });
        return;
    }
    Socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](std::error_code ec) {
        if (ec || self->Closed_)
            return self->Close();
        const auto space = self->Reader_.FreeSpace();
        std::error_code error;
        const std::size_t n =
            self->Socket_.read_some(asio::buffer(space.data(), space.size()), error);
        if (error == asio::error::would_block || error == asio::error::try_again)
            return self->Read();  // woken with nothing to read: wait again
        self->Received(error, n, space.size());
    });
}

void SocketServer::Session::Received(std::error_code ec, std::size_t n, std::size_t space) {
    if (ec)
        return Close();
    if (n > 0) {
        Heard_.store(true, std::memory_order_release);
        BytesIn_.fetch_add(n, std::memory_order_relaxed);
        LastHeard_.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                         std::memory_order_relaxed);
    }
    Drained_ = n < space;
    try {
        Reader_.Commit(n, [&](SF::Frame&& f) {
            Touch();
            Handle(std::move(f));
        });
    } catch (const std::exception& e) {
        // A broken stream: this connection is done.
        Batching_ = false;
        Log(std::string("closing a connection: ") + e.what());
        return Close();
    }
    Batching_ = false;
    if (Closed_)
        return;
    if (Writing_.empty() && !Pending_.empty())
        WriteNext();
    // Every frame read is answered by now: no request waits while the next ones are read.
    Read();
}

void SocketServer::Session::Handle(SF::Frame&& frame) {
    if (Closed_)
        return;
    {
        // Counted once handled, failed or not: its answer (if any) is queued by then, and written
        // only after, so a driven client that reads the answer finds the frame counted already.
        struct Counted {
            Session& Self;
            ~Counted() {
                Self.Answering_ = false;
                // A handler may close its connection: the frame leaves with it then.
                if (Self.Closed_)
                    framesReadRetired.fetch_add(1);
                else
                    ++Self.ReadHere_;
                framesRead.fetch_add(1);
                platform::ProgressSignal::Notify();
            }
        } counted{*this};
        Answering_ = true;
        Answer(std::move(frame));
    }
    if (!Closed_ && !Batching_ && Writing_.empty() && !Pending_.empty()) {
        WriteNext();
        Batching_ = true;
    }
}

void SocketServer::Session::Answer(SF::Frame&& frame) {
    if (frame.Cmd == SocketServer::HeartbeatCmd) {
        // The client only needs a frame to arrive. Answered as a push (rpc id 0, no body): a client
        // that matches replies by id alone could take a reply with the heartbeat's id for that of
        // another pending request, whose reply type counts ids separately. The requests before it
        // are answered already, so answers keep the order of their frames.
        static const Bytes HeartbeatAnswer =
            SF::EncodeServerFrame(SocketServer::HeartbeatCmd, 0, std::span<const std::uint8_t>());
        return Queue(HeartbeatAnswer);
    }
    SocketReply reply;
    try {
        reply = Work(frame);
    } catch (const std::exception& e) {
        // A request that does not parse or a handler failure: this connection is done.
        Log(std::string("closing a connection: ") + e.what());
        return Close();
    }
    if (reply && !Closed_)
        Queue(SF::EncodeServerFrame(frame.Cmd, frame.RpcId, AsSpan(*reply)));
}

SocketReply SocketServer::Session::Work(const SF::Frame& frame) {
    if (Closed_)
        return std::nullopt;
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
        // Admission decisions are made on the acceptor's strand, one at a time.
        if (player) {
            asio::post(Server_.Accepting,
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
    // after 128 requests of that type, well past the kept window. A short body stands in the key
    // itself (no two bodies share a key, and no hashing); a longer one by its length and digest.
    return Server_.Replies.Run(player, ResendKey(frame.Cmd, frame.RpcId, body),
                               [&] { return (*handler)(request); });
}

std::string SocketServer::Session::ResendKey(std::uint8_t cmd, std::uint8_t rpcId,
                                             const std::string& body) const {
    constexpr std::size_t InlineBody = 64;  // a digest's length in hex: no key grows
    std::string key;
    key.reserve(ResendKey_.size() + 16 + std::min(body.size(), InlineBody));
    key += ResendKey_;
    key += ':';
    key += std::to_string(cmd);
    key += ':';
    key += std::to_string(rpcId);
    key += ':';
    key += std::to_string(body.size());
    key += ':';
    if (body.size() <= InlineBody)
        key += body;
    else
        key += platform::Hashes::Sha256Hex(body);
    return key;
}

void SocketServer::Session::CloseSoon() {
    Closing_.store(true, std::memory_order_release);
    asio::dispatch(Socket_.get_executor(), [self = shared_from_this()] { self->Close(); });
}

void SocketServer::Session::Send(Bytes frame) {
    // Pushes made on this connection's strand (by a handler of its request) are queued at once, in
    // order with its reply; those of other threads go there first.
    framesOnTheirWay.fetch_add(1);
    asio::dispatch(Socket_.get_executor(), [self = shared_from_this(), frame = std::move(frame)] {
        self->Queue(frame);
        framesOnTheirWay.fetch_sub(1);
    });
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
    ++QueuedHere_;
    framesQueued.fetch_add(1);
    if (Writing_.empty() && !Answering_ && !Batching_)
        WriteNext();
}

void SocketServer::Session::WriteNext() {
    std::swap(Writing_, Pending_);
    // Nothing is under way, so the bytes go out at once on this thread: a reply mostly fits the
    // socket whole, and written here it posts no completion, which cost the loop one more poll of
    // its reactor a request. What the socket does not take is written asynchronously.
    std::error_code error;
    const std::size_t sent = Socket_.write_some(asio::buffer(Writing_), error);
    if (error && error != asio::error::would_block && error != asio::error::try_again)
        return Close();
    if (!error && sent == Writing_.size())
        return Written();  // Pending_ is empty: it was swapped in from the idle Writing_
    const std::size_t done = error ? 0 : sent;
    asio::async_write(Socket_, asio::buffer(Writing_.data() + done, Writing_.size() - done),
                      [self = shared_from_this()](std::error_code ec, std::size_t) {
                          // A session closed while this write was under way has nothing left to send.
                          if (ec || self->Closed_)
                              return self->Close();
                          self->Written();
                          if (!self->Pending_.empty())
                              self->WriteNext();
                      });
}

void SocketServer::Session::Written() {
    Touch();
    Writing_.clear();
    // A burst's buffer is not kept for the life of the connection.
    constexpr std::size_t KeptCapacity = 64u << 10;
    if (Writing_.capacity() > KeptCapacity)
        Bytes().swap(Writing_);
    Recount();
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
    framesQueuedRetired.fetch_add(std::exchange(QueuedHere_, 0));
    framesReadRetired.fetch_add(std::exchange(ReadHere_, 0));
    sessionsClosed.fetch_add(1);
    platform::ProgressSignal::Notify();
    Loop_.Connections.fetch_sub(1);
    Player_.store(NoPlayer, std::memory_order_release);
    Server_.CountQueued(Held_, 0);  // freed with the session, soon after the last handler
    Held_ = 0;
    std::error_code ignored;
    IdleTimer_.cancel();
    LoginTimer_.cancel();
    {
        std::lock_guard lock(DescriptorLock_);
        Descriptor_ = -1;
        Socket_.shutdown(tcp::socket::shutdown_both, ignored);
        Socket_.close(ignored);
    }
    // The buffers stay until the session goes: a write under way still points into Writing_.
    Server_.Forget(shared_from_this());
}

std::uint64_t SocketServer::FramesQueued() {
    // Read first: a push queued between the two reads then counts twice, never not at all; a
    // connection closed between them leaves its frames in once more.
    const std::uint64_t retired = framesQueuedRetired.load();
    const std::uint64_t onTheirWay = framesOnTheirWay.load();
    return framesQueued.load() + onTheirWay - retired;
}

std::uint64_t SocketServer::FramesRead() {
    // Retired last: a close between the reads counts fewer frames read, never more.
    const std::uint64_t read = framesRead.load();
    return read - framesReadRetired.load();
}

std::uint64_t SocketServer::SessionsClosed() {
    return sessionsClosed.load();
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
    if (s.Running)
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
    s.Stopping = false;
    s.Running = true;
    s.Accept();
    for (const auto& loop : s.Loops) {
        loop->Io.restart();
        loop->Work.emplace(loop->Io.get_executor());
        loop->Thread = std::thread([&io = loop->Io] { io.run(); });
    }
    Log("listening on " + s.Config.Host + ":" + std::to_string(s.BoundPort.load()));
}

void SocketServer::Stop() {
    Impl& s = *Impl_;
    if (!s.Running)
        return;
    s.Running = false;
    asio::post(s.Accepting, [&s] {
        s.Stopping = true;
        std::error_code ignored;
        s.AcceptRetry.cancel();
        s.Acceptor.close(ignored);
        for (const auto& session : s.Snapshot())
            session->CloseSoon();
    });
    // Requests under way finish (closed sessions skip the frames after them); then the loop runs
    // out of work.
    for (const auto& loop : s.Loops)
        loop->Work.reset();
    for (const auto& loop : s.Loops)
        loop->Thread.join();
    for (const auto& loop : s.Loops)
        loop->Io.stop();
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

std::size_t SocketServer::QueuedBytes() const {
    return Impl_->Queued.load(std::memory_order_relaxed);
}

std::size_t SocketServer::PeakQueuedBytes() const {
    return Impl_->PeakQueued.load(std::memory_order_relaxed);
}

void SocketServer::DropConnections() {
    Impl& s = *Impl_;
    for (const auto& session : s.Snapshot())
        session->CloseSoon();
}

}  // namespace devserver::socket
