// The local server's socket side, spoken to byte by byte by a raw loopback client.
#include <gtest/gtest.h>

#include <google/protobuf/wrappers.pb.h>

#include <mutex>

#include "devserver/socket/SocketServer.h"
#include "socket_test_peers.h"

using namespace sockettest;
using devserver::socket::PlayerId;
using devserver::socket::SocketReply;
using devserver::socket::SocketRequest;
using devserver::socket::SocketServer;
using google::protobuf::BoolValue;
using google::protobuf::StringValue;

namespace {

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes LoginBody(const std::string& token) {
    StringValue m;
    m.set_value(token);
    return ToBytes(m.SerializeAsString());
}

bool LoginSucceeded(const Frame& reply) {
    BoolValue m;
    return reply.Body && m.ParseFromArray(reply.Body->data(), static_cast<int>(reply.Body->size())) && m.value();
}

class DevSocketServer : public ::testing::Test {
protected:
    DevSocketServer()
        : Server([](const std::string& token) -> std::optional<PlayerId> {
              if (token == "good-token") return 7;
              if (token == "other-token") return 8;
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
        Server.Commands().Register(42, [](const SocketRequest&) -> SocketReply { return std::string(4000, 'z'); });
        Server.Start();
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
    ASSERT_TRUE(reply.ParseFromArray(frames[1].Body->data(), static_cast<int>(frames[1].Body->size())));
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
        const std::uint32_t len = raw[at + 2] | raw[at + 3] << 8 | raw[at + 4] << 16 | raw[at + 5] << 24;
        at += 7 + len;
        ++index;
    }
    EXPECT_EQ(raw[at], 0x21);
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
