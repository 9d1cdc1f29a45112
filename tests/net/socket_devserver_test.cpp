// The local server's socket side, spoken to byte by byte by a raw loopback client.
#include <gtest/gtest.h>

#include <google/protobuf/wrappers.pb.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "devserver/socket/SocketServer.h"
#include "net/SocketFrame.h"
#include "socket_test_peers.h"

using namespace sockettest;
using devserver::socket::PlayerId;
using devserver::socket::SocketReply;
using devserver::socket::SocketRequest;
using devserver::socket::SocketServer;
using google::protobuf::BoolValue;
using google::protobuf::StringValue;

namespace {

Bytes ToBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes LoginBody(const std::string& token) {
    StringValue m;
    m.set_value(token);
    return ToBytes(m.SerializeAsString());
}

bool LoginSucceeded(const Frame& reply) {
    BoolValue m;
    return reply.Body &&
           m.ParseFromArray(reply.Body->data(), static_cast<int>(reply.Body->size())) && m.value();
}

class DevSocketServer : public ::testing::Test {
protected:
    DevSocketServer()
        : Server([](const std::string& token) -> std::optional<PlayerId> {
              if (token == "good-token" || token == "good-token-2")
                  return 7;
              if (token == "other-token")
                  return 8;
              return std::nullopt;
          }) {
        Server.Commands().On<StringValue>(40, [](const SocketRequest& r, const StringValue& m) {
            StringValue reply;
            reply.set_value(m.value() + " from " + std::to_string(r.Player));
            return reply;
        });
        Server.Commands().On<StringValue>(41, [](const SocketRequest&, const StringValue&) {
            return std::optional<StringValue>();  // "no message"
        });
        Server.Commands().On<StringValue>(27, [this](const SocketRequest&, const StringValue& m) {
            std::lock_guard lock(CapturedLock);
            Captured = m.value();  // fire-and-forget: nothing goes back
        });
        Server.Commands().Register(
            42, [](const SocketRequest&) -> SocketReply { return std::string(4000, 'z'); });
        // Waits until the test opens the gate: a slow request.
        Server.Commands().Register(43, [this](const SocketRequest&) -> SocketReply {
            std::unique_lock lock(GateLock);
            ++AtGate;
            GateChanged.notify_all();
            GateChanged.wait(lock, [&] { return GateOpen; });
            return std::string("slow");
        });
        // One effect per call: the answer is the new count.
        Server.Commands().Register(
            44, [this](const SocketRequest&) -> SocketReply { return std::to_string(++Charged); });
        // More than a loopback socket takes at once; incompressible, so the frame keeps its size.
        Big.assign(3u << 20, '\0');
        std::uint32_t x = 777;
        for (char& ch : Big) {
            x = x * 1664525u + 1013904223u;
            ch = static_cast<char>(x >> 24);
        }
        Server.Commands().Register(45, [this](const SocketRequest&) -> SocketReply { return Big; });
        Server.Start();
    }
    ~DevSocketServer() override { OpenGate(); }

    void OpenGate() {
        {
            std::lock_guard lock(GateLock);
            GateOpen = true;
        }
        GateChanged.notify_all();
    }
    void AwaitAtGate(int n) {
        std::unique_lock lock(GateLock);
        GateChanged.wait(lock, [&] { return AtGate >= n; });
    }

    std::unique_ptr<PeerConnection> LoggedIn(const std::string& token = "good-token") {
        auto c = ConnectRawClient(Server.Port());
        c->SendClientFrame(1, 2, LoginBody(token));
        const auto frames = c->WaitForFrames(1);
        EXPECT_EQ(frames.size(), 1u);
        if (!frames.empty()) {
            EXPECT_TRUE(LoginSucceeded(frames[0]));
        }
        return c;
    }

    std::mutex GateLock;
    std::condition_variable GateChanged;
    bool GateOpen = false;
    int AtGate = 0;
    std::atomic<int> Charged{0};
    std::string Big;
    SocketServer Server;
    std::mutex CapturedLock;  // the handler runs on the server's thread
    std::string Captured;
};

}  // namespace

TEST_F(DevSocketServer, LoginAcceptsIssuedTokensOnly) {
    auto c = ConnectRawClient(Server.Port());
    c->SendClientFrame(1, 5, LoginBody("forged"));
    auto frames = c->WaitForFrames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Cmd, 1);
    EXPECT_EQ(frames[0].RpcId, 5);
    EXPECT_FALSE(LoginSucceeded(frames[0]));

    // Refused connections get no answers; the same connection may log in again.
    c->SendClientFrame(40, 6, {});
    c->SendClientFrame(1, 7, LoginBody("good-token"));
    frames = c->WaitForFrames(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].RpcId, 7);
    EXPECT_TRUE(LoginSucceeded(frames[1]));
    EXPECT_EQ(Server.ConnectionCount(7), 1u);
}

TEST_F(DevSocketServer, AnswersRequestsByRpcId) {
    auto c = LoggedIn();
    StringValue req;
    req.set_value("hello");
    c->SendClientFrame(40, 9, ToBytes(req.SerializeAsString()));
    c->SendClientFrame(41, 10, {});
    c->SendClientFrame(27, 11, ToBytes(req.SerializeAsString()));  // no reply
    c->SendClientFrame(99, 12, {});                                // unknown: no reply
    c->SendClientFrame(42, 13, {});
    c->SendClientFrame(0, 14, {});  // heartbeat
    const auto frames = c->WaitForFrames(5);
    ASSERT_EQ(frames.size(), 5u);

    StringValue reply;
    EXPECT_EQ(frames[1].RpcId, 9);
    ASSERT_TRUE(frames[1].Body);
    ASSERT_TRUE(
        reply.ParseFromArray(frames[1].Body->data(), static_cast<int>(frames[1].Body->size())));
    EXPECT_EQ(reply.value(), "hello from 7");
    EXPECT_EQ(frames[2].RpcId, 10);
    EXPECT_FALSE(frames[2].Body);  // an empty body on the wire
    EXPECT_EQ(frames[3].RpcId, 13);
    EXPECT_EQ(*frames[3].Body, Bytes(4000, 'z'));  // deflated on the wire, see below
    EXPECT_EQ(frames[4].Cmd, 0);
    EXPECT_EQ(frames[4].RpcId, 0);  // the heartbeat's answer never carries a request's id
    EXPECT_FALSE(frames[4].Body);
    {
        std::lock_guard lock(CapturedLock);
        EXPECT_EQ(Captured, "hello");
    }

    // The 4000-byte reply went out compressed.
    const Bytes raw = c->Received();
    std::size_t at = 0, index = 0;
    while (index < 3) {
        const std::uint32_t len =
            raw[at + 2] | raw[at + 3] << 8 | raw[at + 4] << 16 | raw[at + 5] << 24;
        at += 7 + len;
        ++index;
    }
    EXPECT_EQ(raw[at], 0x21);
}

// Requests that arrive together are answered in their order, also when one answer is more than
// the socket takes at once and the rest of it has to wait for the peer to read.
TEST_F(DevSocketServer, AnswersOfRequestsSentTogetherKeepTheirOrder) {
    auto c = LoggedIn();
    StringValue req;
    req.set_value("a");
    const Bytes body = ToBytes(req.SerializeAsString());
    namespace SF = Orvex::Net::SocketFrame;
    Bytes together;
    for (const Bytes& f : {SF::EncodeClientFrame(40, 20, body), SF::EncodeClientFrame(45, 21, {}),
                           SF::EncodeClientFrame(40, 22, body), SF::EncodeClientFrame(45, 23, {}),
                           SF::EncodeClientFrame(40, 24, body)})
        together.insert(together.end(), f.begin(), f.end());
    c->Send(together);
    const auto frames = c->WaitForFrames(6);
    ASSERT_EQ(frames.size(), 6u);
    const std::uint8_t ids[] = {20, 21, 22, 23, 24};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(frames[i + 1].RpcId, ids[i]);
        ASSERT_TRUE(frames[i + 1].Body);
        if (frames[i + 1].Cmd == 45)
            EXPECT_TRUE(*frames[i + 1].Body == ToBytes(Big));
        else
            EXPECT_EQ(frames[i + 1].Body->size(), std::string("a from 7").size() + 2);
    }
}

TEST_F(DevSocketServer, PushReachesEveryConnectionOfThatPlayerOnly) {
    auto a = LoggedIn();
    auto b = LoggedIn();
    auto other = LoggedIn("other-token");
    StringValue news;
    news.set_value("news");
    EXPECT_EQ(Server.Push(7, 13, news), 2u);
    for (auto* c : {a.get(), b.get()}) {
        const auto frames = c->WaitForFrames(2);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[1].Cmd, 13);
        EXPECT_EQ(frames[1].RpcId, 0);
        EXPECT_EQ(*frames[1].Body, ToBytes(news.SerializeAsString()));
    }
    EXPECT_EQ(Server.Push(99, 13, news), 0u);
    other->SendClientFrame(0, 3, {});
    EXPECT_EQ(other->WaitForFrames(2).back().Cmd, 0);  // only its heartbeat answer, no push 13
}

// A slow request holds up neither other players nor a new connection's admission (while there are
// no more connections than I/O threads).
TEST_F(DevSocketServer, ASlowRequestStallsNoOtherClient) {
    auto slow = LoggedIn();
    auto other = LoggedIn("other-token");
    slow->SendClientFrame(43, 3, {});
    AwaitAtGate(1);
    auto fresh = ConnectRawClient(Server.Port());
    fresh->SendClientFrame(SocketServer::HeartbeatCmd, 0, {});
    EXPECT_EQ(fresh->WaitForFrames(1).size(), 1u);
    other->SendClientFrame(44, 4, {});
    const auto answered = other->WaitForFrames(2);
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[1].RpcId, 4);
    EXPECT_EQ(slow->Frames().size(), 1u);  // only its login so far
    OpenGate();
    EXPECT_EQ(slow->WaitForFrames(2).size(), 2u);
}

// A frame equal to a recent one of the same login (command, rpc id, body) is its resend: one
// effect, the first answer, whether it comes later or on a second connection at the same time.
TEST_F(DevSocketServer, AResendOrAConcurrentTwinOfARequestHasOneEffect) {
    auto first = LoggedIn();
    auto second = LoggedIn();
    first->SendClientFrame(44, 5, ToBytes("x"));
    second->SendClientFrame(44, 5, ToBytes("x"));
    first->SendClientFrame(44, 5, ToBytes("x"));
    first->SendClientFrame(44, 6, ToBytes("x"));  // another id: another request
    const auto firsts = first->WaitForFrames(4);
    const auto seconds = second->WaitForFrames(2);
    ASSERT_EQ(firsts.size(), 4u);
    ASSERT_EQ(seconds.size(), 2u);
    EXPECT_EQ(*firsts[1].Body, ToBytes("1"));
    EXPECT_EQ(*firsts[2].Body, ToBytes("1"));
    EXPECT_EQ(*seconds[1].Body, ToBytes("1"));
    EXPECT_EQ(*firsts[3].Body, ToBytes("2"));
    EXPECT_EQ(Charged, 2);
    // Another login of the player (a new token) starts its own ids.
    auto again = LoggedIn("good-token-2");
    again->SendClientFrame(44, 5, ToBytes("x"));
    EXPECT_EQ(*again->WaitForFrames(2)[1].Body, ToBytes("3"));
}

// Only an equal body makes a resend: bodies of one length, a short one beside a long one, and long
// ones that differ in their last byte are each a request of their own.
TEST_F(DevSocketServer, AFrameWithAnotherBodyIsANewRequest) {
    auto peer = LoggedIn();
    const std::string longBody(100, 'q');
    const struct {
        std::string body;
        const char* answer;
    } frames[] = {
        {"a", "1"},
        {"b", "2"},
        {"ab", "3"},
        {longBody + "1", "4"},
        {longBody + "2", "5"},
        {longBody + "1", "4"},
        {"b", "2"},
        {"", "6"},
        {"", "6"},
        {std::string(64, 'h'), "7"},
        {std::string(65, 'h'), "8"},
    };
    for (const auto& f : frames)
        peer->SendClientFrame(44, 9, ToBytes(f.body));
    const std::size_t count = std::size(frames);
    const auto answers = peer->WaitForFrames(count + 1);  // after the login's
    ASSERT_EQ(answers.size(), count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(frames[i].body.substr(0, 8) + " of " + std::to_string(frames[i].body.size()));
        EXPECT_EQ(*answers[i + 1].Body, ToBytes(frames[i].answer));
    }
    EXPECT_EQ(Charged, 8);
}

TEST_F(DevSocketServer, BrokenStreamsCloseTheConnection) {
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"bad flag", Bytes{0x41, 1, 0, 0, 1}},
        {"login body that does not parse", Bytes{0x20, 1, 2, 0, 1, 0xff, 0xff}},
        {"deflated garbage", Bytes{0x21, 0, 2, 0, 1, 0xff, 0xff}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto peer = ConnectRawClient(Server.Port());
        peer->Send(c.bytes);
        EXPECT_TRUE(peer->WaitClosed());
        EXPECT_TRUE(peer->Frames().empty());
    }
    auto fine = LoggedIn();  // the server itself carries on
    EXPECT_TRUE(PollUntil([&] { return Server.ConnectionCount() == 1; }, [] {}));
}

// --- load and misbehaving peers --------------------------------------------------------------

namespace {

// A plain loopback connection nothing reads from, from `from` (any address of 127/8). Its small
// receive buffer and segments keep what the server's kernel queues for it small, so what it is sent
// soon waits in the server's own queue.
int SilentClient(std::uint16_t port, const char* from = "127.0.0.1") {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    int segment = 536;
    ::setsockopt(fd, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
        ::close(fd);
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

template <class Cond>
bool Within(std::chrono::milliseconds limit, Cond cond) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

SocketServer::TokenValidator AnyToken() {
    return [](const std::string&) -> std::optional<PlayerId> { return 7; };
}

}  // namespace

TEST(DevSocketServerLimits, AConnectionWithoutFramesIsClosedAfterTheIdleTime) {
    SocketServer::Settings settings;
    settings.IdleTimeout = std::chrono::milliseconds(150);
    SocketServer server(AnyToken(), settings);
    server.Start();
    auto quiet = ConnectRawClient(server.Port());
    auto talking = ConnectRawClient(server.Port());
    for (int i = 0; i < 6; ++i) {
        talking->SendClientFrame(SocketServer::HeartbeatCmd, 0, {});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(quiet->WaitClosed());
    EXPECT_FALSE(talking->IsClosed());  // its heartbeats keep it open
}

TEST(DevSocketServerLimits, AClientThatNeverReadsIsClosedAtItsQueueBound) {
    SocketServer::Settings settings;
    settings.Limits.MaxQueuedBytes = 256 * 1024;
    SocketServer server(AnyToken(), settings);
    server.Start();
    const int fd = SilentClient(server.Port());
    ASSERT_GE(fd, 0);
    const Bytes login =
        Orvex::Net::SocketFrame::EncodeClientFrame(SocketServer::LoginCmd, 1, LoginBody("t"));
    ASSERT_EQ(::send(fd, login.data(), login.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(login.size()));
    ASSERT_TRUE(Within(std::chrono::seconds(2), [&] { return server.ConnectionCount(7) == 1; }));
    auto other = ConnectRawClient(server.Port());
    std::string big(64 * 1024, '\0');  // incompressible, so frames keep their size
    std::uint32_t x = 12345;
    for (char& c : big) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    for (int i = 0; i < 400 && server.ConnectionCount(7) == 1; ++i)
        server.Push(7, 19, big);
    EXPECT_TRUE(Within(std::chrono::seconds(2), [&] { return server.ConnectionCount(7) == 0; }));
    other->SendClientFrame(SocketServer::HeartbeatCmd, 0, {});  // others are still served
    EXPECT_EQ(other->WaitForFrames(1).size(), 1u);
    ::close(fd);
}

TEST(DevSocketServerLimits, StopClosesEveryKindOfConnectionAtOnce) {
    SocketServer server(AnyToken());
    server.Start();
    auto loggedIn = ConnectRawClient(server.Port());
    loggedIn->SendClientFrame(SocketServer::LoginCmd, 1, LoginBody("t"));
    loggedIn->WaitForFrames(1);
    auto idle = ConnectRawClient(server.Port());
    auto halfFrame = ConnectRawClient(server.Port());
    halfFrame->Send(Bytes{0x00, 0x10});
    std::vector<int> silent;
    for (int i = 0; i < 8; ++i)
        silent.push_back(SilentClient(server.Port()));  // some still pending
    const auto start = std::chrono::steady_clock::now();
    server.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(idle->WaitClosed());
    EXPECT_TRUE(loggedIn->WaitClosed());
    for (int fd : silent)
        ::close(fd);
}

TEST(DevSocketServerLimits, AcceptingGoesOnAfterRunningOutOfDescriptors) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer runtime opens descriptors of its own while reporting; under a lowered limit its
    // failures say nothing about the server.
    GTEST_SKIP() << "descriptor limits are not meaningful under the address sanitizer";
#endif
    SocketServer server(AnyToken());
    server.Start();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    int open = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++open;
    }
    rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(open + 6);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> clients;
    for (int i = 0; i < 10; ++i) {
        const int fd = SilentClient(server.Port());
        if (fd >= 0)
            clients.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the server hits the limit
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    for (int fd : clients)
        ::close(fd);
    auto fresh = ConnectRawClient(server.Port());
    fresh->SendClientFrame(SocketServer::HeartbeatCmd, 0, {});
    EXPECT_EQ(fresh->WaitForFrames(1).size(), 1u);
}

// Eight connections that send heartbeats and never read, never logged in: what their unsent answers
// hold (the server's own count of buffer capacity; the process's RSS would also count the allocator's
// caches and, under the sanitizer, its quarantine) stays within the bound before login, and each is
// closed at it while a reading client is still answered.
TEST(DevSocketServerLimits, UnreadConnectionsBeforeLoginHoldNoMoreThanTheirBound) {
    const std::size_t connections = 8;
    SocketServer server(AnyToken());
    server.Start();
    const devserver::socket::SocketLimits limits = SocketServer::Settings{}.Limits;
    Bytes heartbeats;
    for (int i = 0; i < 8192; ++i) {
        const Bytes frame =
            Orvex::Net::SocketFrame::EncodeClientFrame(SocketServer::HeartbeatCmd, 0, {});
        heartbeats.insert(heartbeats.end(), frame.begin(), frame.end());
    }
    struct Flooder {
        int Fd;
        std::size_t Offset = 0;  // into heartbeats, so frames stay whole across partial sends
        bool Closed = false;
    };
    std::vector<Flooder> flooders;
    for (std::size_t i = 0; i < connections; ++i) {
        const int fd = SilentClient(server.Port());
        ASSERT_GE(fd, 0);
        flooders.push_back({fd});
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::size_t closed = 0;
    while (closed < connections && std::chrono::steady_clock::now() < end) {
        for (Flooder& f : flooders) {
            if (f.Closed)
                continue;
            const ssize_t n = ::send(f.Fd, heartbeats.data() + f.Offset,
                                     heartbeats.size() - f.Offset, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                f.Offset = (f.Offset + static_cast<std::size_t>(n)) % heartbeats.size();
            } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                f.Closed = true;  // reset by the server
                ++closed;
            }
        }
    }
    EXPECT_EQ(closed, connections);
    EXPECT_LE(server.PeakQueuedBytes(), connections * limits.MaxQueuedBytesBeforeLogin);
    EXPECT_TRUE(Within(std::chrono::seconds(2), [&] { return server.ConnectionCount() == 0; }));
    EXPECT_EQ(server.QueuedBytes(), 0u);
    auto reading = ConnectRawClient(server.Port());
    reading->SendClientFrame(SocketServer::HeartbeatCmd, 0, {});
    EXPECT_EQ(reading->WaitForFrames(1).size(), 1u);
    for (const Flooder& f : flooders)
        ::close(f.Fd);
}

// Admitted: its heartbeat is answered. Refused or closed: unanswered.
bool Answered(int fd) {
    timeval wait{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const Bytes beat =
        Orvex::Net::SocketFrame::EncodeClientFrame(SocketServer::HeartbeatCmd, 0, {});
    ::send(fd, beat.data(), beat.size(), MSG_NOSIGNAL);
    std::uint8_t answer[7];
    return ::recv(fd, answer, sizeof answer, MSG_WAITALL) == 7;
}

// Every client of a loopback server shares one address: connections are bounded in all, and those
// not logged in by their own count (the oldest of them making way) and deadline, so idle sockets
// never keep a player out.
TEST(DevSocketServerLimits, IdleSocketsNeverKeepAPlayerOut) {
    SocketServer::Settings settings;
    settings.Limits.MaxConnections = 48;
    settings.Limits.MaxConnectionsBeforeLogin = 32;
    SocketServer server(AnyToken(), settings);
    server.Start();
    std::vector<int> idle;
    for (int i = 0; i < 40; ++i) {
        const int fd = SilentClient(server.Port());
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
    }
    ASSERT_TRUE(Within(std::chrono::seconds(2), [&] { return server.ConnectionCount() == 32; }));
    EXPECT_TRUE(Answered(idle.back()));
    EXPECT_FALSE(Answered(idle.front()));  // the oldest waiting ones made way

    auto player = ConnectRawClient(server.Port());
    player->SendClientFrame(SocketServer::LoginCmd, 2, LoginBody("t"));
    ASSERT_EQ(player->WaitForFrames(1).size(), 1u);
    EXPECT_TRUE(LoginSucceeded(player->Frames()[0]));
    for (int i = 0; i < 40; ++i)  // more idle sockets never close a logged-in one
        idle.push_back(SilentClient(server.Port()));
    player->SendClientFrame(SocketServer::HeartbeatCmd, 0, {});
    EXPECT_EQ(player->WaitForFrames(2).size(), 2u);
    EXPECT_EQ(server.ConnectionCount(7), 1u);
    for (int fd : idle)
        ::close(fd);
}

TEST(DevSocketServerLimits, ConnectionsAreBoundedInAllAndPerPlayer) {
    SocketServer::Settings settings;
    settings.Limits.MaxConnections = 4;
    settings.Limits.MaxConnectionsPerPlayer = 2;
    // The token names its player.
    SocketServer server(
        [](const std::string& t) -> std::optional<PlayerId> { return std::stoll(t); }, settings);
    server.Start();
    std::vector<std::unique_ptr<PeerConnection>> players;
    const auto logIn = [&](const char* token, bool answered = true) {
        players.push_back(ConnectRawClient(server.Port()));
        players.back()->SendClientFrame(SocketServer::LoginCmd, 2, LoginBody(token));
        if (answered) {
            EXPECT_EQ(players.back()->WaitForFrames(1).size(), 1u);
        }
    };
    for (int i = 0; i < 3; ++i)
        logIn("7");
    EXPECT_TRUE(players[0]->WaitClosed());  // the player's oldest, past two
    ASSERT_TRUE(Within(std::chrono::seconds(2), [&] { return server.ConnectionCount(7) == 2; }));
    // Connections not logged in do not take logged-in places.
    std::vector<int> open;
    for (int i = 0; i < 3; ++i)
        open.push_back(SilentClient(server.Port()));
    for (int fd : open)
        EXPECT_TRUE(Answered(fd));
    // Four logged in in all: another player takes the place of the oldest of the account holding
    // the most; once every account holds one, the connection heard from least recently makes way
    // for a fifth player (a player with a valid token is never kept out).
    logIn("8");
    logIn("9");
    logIn("10");
    ASSERT_TRUE(Within(std::chrono::seconds(2), [&] { return server.ConnectionCount(7) == 1; }));
    EXPECT_TRUE(players[1]->WaitClosed());
    EXPECT_EQ(server.ConnectionCount(10), 1u);
    logIn("11");
    EXPECT_TRUE(players[2]->WaitClosed());  // player 7's, last heard at its login, before the rest
    ASSERT_TRUE(Within(std::chrono::seconds(2), [&] { return server.ConnectionCount(7) == 0; }));
    EXPECT_EQ(server.ConnectionCount(8) + server.ConnectionCount(9) + server.ConnectionCount(10) +
                  server.ConnectionCount(11),
              4u);
    for (int fd : open)
        ::close(fd);
}

TEST(DevSocketServerLimits, AConnectionThatDoesNotLogInInTimeIsClosed) {
    SocketServer::Settings settings;
    settings.Limits.LoginDeadline = std::chrono::milliseconds(150);
    SocketServer server(AnyToken(), settings);
    server.Start();
    auto waiting = ConnectRawClient(server.Port());
    auto player = ConnectRawClient(server.Port());
    player->SendClientFrame(SocketServer::LoginCmd, 2, LoginBody("t"));
    ASSERT_EQ(player->WaitForFrames(1).size(), 1u);
    EXPECT_TRUE(waiting->WaitClosed());
    player->SendClientFrame(SocketServer::HeartbeatCmd, 0, {});
    EXPECT_EQ(player->WaitForFrames(2).size(), 2u);
}

// Frames of 64 KiB that would inflate to about 64 MiB each, sent before any login: the first is cut
// off at the bound and its connection closed, so the socket thread keeps answering another client's
// heartbeats at once (measured on a steady clock while the bomb is under way).
TEST(DevSocketServerLimits, AnInflateBombClosesItsConnectionWithoutHoldingUpOthers) {
    namespace SF = Orvex::Net::SocketFrame;
    SocketServer server(AnyToken());
    server.Start();
    const Bytes bombBody = SF::Deflate(Bytes(63u << 20, 0));
    ASSERT_LE(bombBody.size(), SF::MaxClientBody);
    Bytes bomb;
    for (int i = 0; i < 20; ++i) {
        const Bytes header{SF::FlagDeflated, 40, static_cast<std::uint8_t>(bombBody.size()),
                           static_cast<std::uint8_t>(bombBody.size() >> 8), 1};
        bomb.insert(bomb.end(), header.begin(), header.end());
        bomb.insert(bomb.end(), bombBody.begin(), bombBody.end());
    }
    auto other = ConnectRawClient(server.Port());
    other->SendClientFrame(SocketServer::HeartbeatCmd, 0, {});
    ASSERT_EQ(other->WaitForFrames(1).size(), 1u);

    const int bomber = SilentClient(server.Port());
    ASSERT_GE(bomber, 0);
    std::atomic<bool> bomberClosed{false};
    std::thread bombing([&] {
        ::send(bomber, bomb.data(), bomb.size(), MSG_NOSIGNAL);  // fails once the server closes
        timeval wait{5, 0};
        ::setsockopt(bomber, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char byte;
        const ssize_t n = ::recv(bomber, &byte, 1, 0);
        bomberClosed = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        ::close(bomber);
    });

    std::chrono::steady_clock::duration slowest{};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::size_t answered = 1;
    while ((answered < 6 || !bomberClosed) && std::chrono::steady_clock::now() < end) {
        const auto sent = std::chrono::steady_clock::now();
        other->SendClientFrame(SocketServer::HeartbeatCmd, 0, {});
        ASSERT_EQ(other->WaitForFrames(answered + 1).size(), answered + 1);
        ++answered;
        slowest = std::max(slowest, std::chrono::steady_clock::now() - sent);
    }
    bombing.join();
    EXPECT_TRUE(bomberClosed);
    // Inflating the whole bomb (20 bodies of 63 MB) takes seconds; one bounded body takes a few
    // milliseconds, tens under the sanitizers on a loaded machine. Half a second tells the two apart.
    EXPECT_LT(slowest, std::chrono::milliseconds(500));
}
