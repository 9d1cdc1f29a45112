// The socket client against a scripted loopback server: framing on a real connection, request and
// reply matching, failures, reconnects, and the time-out and heartbeat on the stepped clock.
#include <gtest/gtest.h>

#include <google/protobuf/wrappers.pb.h>

#include <asio.hpp>

#include <algorithm>
#include <mutex>
#include <random>
#include <string>

#include "net/OXSocketClient.h"
#include "platform/engine/Engine.h"
#include "framework/FlintLog.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Errors.h"
#include "socket_test_peers.h"

using namespace sockettest;
using google::protobuf::BytesValue;
using google::protobuf::Int32Value;
using google::protobuf::Message;
using google::protobuf::StringValue;
using Orvex::Net::OXSocketClient;
using Orvex::Net::RPCCommandException;

namespace {

using Client = OXSocketClient;
namespace SF = Orvex::Net::SocketFrame;

template <class T>
struct Outcome {
    int Values = 0;
    std::shared_ptr<T> Value;
    bool Completed = false;
    std::exception_ptr Error;
    bool OffMainThread = false;
    bool Done() const { return Completed || Error; }
};

template <class T>
std::shared_ptr<Outcome<T>> Collect(const platform::rx::Observable<std::shared_ptr<T>>& stream) {
    auto out = std::make_shared<Outcome<T>>();
    auto check = [out] { out->OffMainThread |= !platform::MainThreadDispatcher::IsMainThread(); };
    stream.Subscribe(
        [out, check](const std::shared_ptr<T>& v) {
            check();
            ++out->Values;
            out->Value = v;
        },
        [out, check](std::exception_ptr e) {
            check();
            out->Error = e;
        },
        [out, check] {
            check();
            out->Completed = true;
        });
    return out;
}

std::string TextOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    }
}

bool IsRpcError(const std::exception_ptr& e, const std::string& text) {
    try {
        std::rethrow_exception(e);
    } catch (const RPCCommandException& ex) {
        return ex.what() == text && ex.InnerException() && TextOf(ex.InnerException()) == text;
    } catch (...) {
        return false;
    }
}

std::shared_ptr<const Message> Text(const std::string& value) {
    auto m = std::make_shared<StringValue>();
    m->set_value(value);
    return m;
}

Bytes Serialized(const Message& m) {
    const std::string s = m.SerializeAsString();
    return Bytes(s.begin(), s.end());
}

Bytes StringReply(const std::string& value) {
    StringValue m;
    m.set_value(value);
    return Serialized(m);
}

class SocketClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        Flint::FlintLog::LogNormal = true;
        PreviousSink =
            Flint::FlintLog::SetSink([this](platform::LogType, std::string_view line, const auto*) {
                std::lock_guard lock(LogLock);
                Logs.emplace_back(line);
            });
    }
    void TearDown() override {
        Subs.Dispose();  // handlers below capture test locals
        ClientPtr.reset();
        Flint::FlintLog::SetSink(PreviousSink);
        Flint::FlintLog::LogNormal = false;
        platform::Engine::Instance().Reset();
    }

    Client& Make(std::uint16_t port, std::string host = "127.0.0.1",
                 std::string alternative = "127.0.0.1") {
        Client::Settings settings;
        settings.RetryDelaySeconds = 0.02;  // real I/O: keep reconnects quick
        ClientPtr =
            std::make_unique<Client>(std::move(host), port, std::move(alternative), settings);
        ClientPtr->NetworkConnectivityObservable().Subscribe(
            [this](bool v) { Connectivity.push_back(v); });
        ClientPtr->ConnectionErrorObservable().Subscribe(
            [this](std::exception_ptr e) { Errors.push_back(e); });
        return *ClientPtr;
    }

    // Starts the client and waits until the n-th connection is up on both sides.
    PeerConnection* Connect(std::size_t n = 1) {
        if (!ClientPtr)
            Make(Server.Port());
        ClientPtr->Start();
        PeerConnection* c = Server.WaitForConnection(n);
        EXPECT_NE(c, nullptr);
        EXPECT_TRUE(Pump([&] {
            return ClientPtr->IsConnected() && !Connectivity.empty() && Connectivity.back();
        }));
        return c;
    }

    template <class Cond>
    bool Pump(Cond cond) {
        return PollUntil(cond, [] { platform::Engine::Instance().Step(0.0f); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            platform::Engine::Instance().Step(0.0f);
    }
    void Advance(float seconds) { platform::Engine::Instance().Step(seconds); }

    bool Logged(const std::string& text) {
        std::lock_guard lock(LogLock);
        for (const auto& l : Logs)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The id of the latest frame the server got, to answer it.
    std::uint8_t LastRpcId(PeerConnection* c, std::size_t count) {
        const auto frames = c->WaitForFrames(count);
        EXPECT_GE(frames.size(), count);
        return frames.size() >= count ? frames[count - 1].RpcId : 0;
    }

    ScriptedServer Server;
    platform::rx::CompositeDisposable Subs;
    std::unique_ptr<Client> ClientPtr;
    std::vector<bool> Connectivity;          // main thread
    std::vector<std::exception_ptr> Errors;  // main thread
    Flint::FlintLog::Sink PreviousSink;
    std::mutex LogLock;
    std::vector<std::string> Logs;
};

}  // namespace

TEST_F(SocketClientTest, ConnectsReconnectsAndStops) {
    std::vector<bool> running;
    Make(Server.Port())
        .RunningStateObservable()
        .Subscribe([&](bool v) { running.push_back(v); })
        .AddTo(Subs);
    PeerConnection* first = Connect();
    EXPECT_EQ(running, std::vector<bool>{true});

    first->Close();  // the server drops the connection: the client reconnects on its own
    PeerConnection* second = Server.WaitForConnection(2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Pump([&] { return Connectivity.size() == 3; }));
    EXPECT_EQ(Connectivity, (std::vector<bool>{true, false, true}));

    ClientPtr->Stop();
    EXPECT_TRUE(second->WaitClosed());
    EXPECT_TRUE(Pump([&] { return Connectivity.size() == 4; }));
    EXPECT_FALSE(Connectivity.back());
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Server.ConnectionCount(), 2u);  // stopped: no reconnect

    Connect(3);  // Start after Stop connects again
}

TEST_F(SocketClientTest, KeepsTryingUntilTheServerListens) {
    const std::uint16_t port = UnusedPort();
    Make(port).Start();
    // Refused attempts: every second one is reported, on the main thread, as "服务器连接失败".
    ASSERT_TRUE(Pump([&] { return Errors.size() >= 2; }));
    EXPECT_EQ(TextOf(Errors[0]), "服务器连接失败");
    EXPECT_FALSE(ClientPtr->IsConnected());

    ScriptedServer late(port);
    ASSERT_NE(late.WaitForConnection(1), nullptr);
    EXPECT_TRUE(Pump([&] { return ClientPtr->IsConnected(); }));
}

TEST_F(SocketClientTest, UnresolvableNameFallsBackToTheAlternativeAddress) {
    Make(Server.Port(), "no-such-host.invalid", "127.0.0.1");
    EXPECT_EQ(ClientPtr->Server(), "127.0.0.1");
    EXPECT_EQ(ClientPtr->SockAddressFamily(), Client::AddressFamily::InterNetwork);
    EXPECT_TRUE(Logged("Current IP: InterNetwork"));
    Connect();
}

TEST_F(SocketClientTest, RepliesSplitAcrossReadsDeflatedAndEmpty) {
    PeerConnection* c = Connect();
    auto big = Collect(ClientPtr->RPC<StringValue>(40, Text("a")));
    auto empty = Collect(ClientPtr->RPC<StringValue>(41, Text("b")));
    std::vector<OXSocketClient::PushCommand> pushes;
    ClientPtr->PushCommandObservable()
        .Subscribe([&](const OXSocketClient::PushCommand& p) { pushes.push_back(p); })
        .AddTo(Subs);
    const auto frames = c->WaitForFrames(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].Cmd, 40);
    EXPECT_EQ(*frames[0].Body, StringReply("a"));

    const std::string long_text(5000, 'q');
    Bytes stream =
        SF::EncodeServerFrame(40, frames[0].RpcId, StringReply(long_text));  // deflated: over 1000
    ASSERT_EQ(stream[0], 0x21);
    const Bytes push = SF::EncodeServerFrame(13, 0, StringReply("news"));
    const Bytes emptyReply = SF::EncodeServerFrame(41, frames[1].RpcId, {});
    stream.insert(stream.end(), push.begin(), push.end());
    stream.insert(stream.end(), emptyReply.begin(), emptyReply.end());
    // Three writes cutting through the header and the body of frames.
    const std::size_t cuts[] = {3, stream.size() - 9, stream.size()};
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        c->Send(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                      stream.begin() + static_cast<std::ptrdiff_t>(cut)));
        at = cut;
        std::this_thread::sleep_for(5ms);
    }

    ASSERT_TRUE(Pump([&] { return big->Done() && empty->Done(); }));
    EXPECT_FALSE(big->Error);
    ASSERT_TRUE(big->Value);
    EXPECT_EQ(big->Value->value(), long_text);
    // An empty body is "no message": a value that is null, then completion; not a default message.
    EXPECT_EQ(empty->Values, 1);
    EXPECT_EQ(empty->Value, nullptr);
    EXPECT_TRUE(empty->Completed);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].Cmd, 13);
    EXPECT_EQ(*pushes[0].Body, StringReply("news"));
    EXPECT_FALSE(big->OffMainThread || empty->OffMainThread);
    EXPECT_EQ(ClientPtr->PendingCount(), 0u);
}

TEST_F(SocketClientTest, BadFlagIsAProtocolErrorThatReconnects) {
    PeerConnection* c = Connect();
    auto pending = Collect(ClientPtr->RPC<StringValue>(40, Text("x")));
    c->WaitForFrames(1);
    int pushes = 0;
    ClientPtr->PushCommandObservable().Subscribe([&](const auto&) { ++pushes; }).AddTo(Subs);
    Bytes bad{0x41, 13, 0, 0, 0, 0, 0};
    const Bytes after = SF::EncodeServerFrame(13, 0, StringReply("dropped"));
    bad.insert(bad.end(), after.begin(), after.end());
    c->Send(bad);

    EXPECT_TRUE(c->WaitClosed());
    ASSERT_NE(Server.WaitForConnection(2), nullptr);
    ASSERT_TRUE(Pump([&] { return pending->Done() && ClientPtr->IsConnected(); }));
    EXPECT_TRUE(Logged("protocol error: 65"));
    EXPECT_TRUE(IsRpcError(pending->Error, "连接已断开"));
    Frames(3);
    EXPECT_EQ(pushes, 0);
}

// Past the 16 MiB bound: a length refused from the header alone, a deflated body as soon as its
// inflating passes the bound. Either ends that connection and the client connects again.
TEST_F(SocketClientTest, OversizedServerFrameIsRefusedBeforeAllocating) {
    const Bytes bomb = SF::EncodeServerFrame(13, 0, Bytes(20u << 20, 0));  // 20 KiB on the wire
    struct Case {
        const char* name;
        Bytes frame;
        const char* logged;
    } cases[] = {
        {"claims 2 GiB - 1", Bytes{0x20, 13, 0xff, 0xff, 0xff, 0x7f, 0}, "over the bound"},
        {"inflates to 20 MiB", bomb, "inflated data exceeds the bound of 16777216 bytes"},
    };
    std::size_t connection = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeerConnection* peer = Connect(connection);
        peer->Send(c.frame);
        EXPECT_TRUE(peer->WaitClosed());
        EXPECT_TRUE(Pump([&] { return Logged(c.logged); }));
        ++connection;
    }
    ASSERT_NE(Server.WaitForConnection(connection), nullptr);
}

TEST_F(SocketClientTest, RequestsThatCannotBeSent) {
    // Not connected: fails at once, before any frame runs, and nothing is queued.
    Make(Server.Port());
    auto early = Collect(ClientPtr->RPC<StringValue>(40, Text("x")));
    EXPECT_TRUE(IsRpcError(early->Error, "连接已断开"));
    EXPECT_EQ(ClientPtr->PendingCount(), 0u);

    PeerConnection* c = Connect();
    std::mt19937 gen(3);
    auto noise = std::make_shared<BytesValue>();
    for (int i = 0; i < 70000; ++i)
        noise->mutable_value()->push_back(static_cast<char>(gen()));
    auto tooLong = Collect(ClientPtr->RPC<StringValue>(40, noise));
    auto zeros = std::make_shared<BytesValue>();
    zeros->set_value(std::string(70000, '\0'));  // deflates far below the limit
    auto compressible = Collect(ClientPtr->RPC<StringValue>(41, zeros));

    ASSERT_TRUE(Pump([&] { return tooLong->Done(); }));
    try {
        std::rethrow_exception(tooLong->Error);
    } catch (const RPCCommandException& e) {
        EXPECT_STREQ(e.what(), "TCP包长度太大了");
        EXPECT_EQ(e.cmd, 40);
        EXPECT_EQ(e.send, noise);
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), std::invalid_argument);
    } catch (...) {
        ADD_FAILURE() << "not an RPCCommandException";
    }
    // Only the compressible request reached the wire.
    const auto frames = c->WaitForFrames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Cmd, 41);
    EXPECT_EQ(c->Received()[0], 0x21);
    EXPECT_EQ(*frames[0].Body, Serialized(*zeros));
    EXPECT_FALSE(compressible->Done());
    EXPECT_EQ(ClientPtr->PendingCount(), 1u);
}

// A driven run steps its next frame once nothing is on its way: a connectivity change or a failed
// send on the I/O thread is on its way until its news is queued, so the very next frame hears it
// however late the I/O thread gets to post it (a late login once shifted a whole battle by frames).
// The main thread here checks the moment the flag turns, as a driven run between frames may.
TEST_F(SocketClientTest, ChangesStayOnTheirWayUntilTheNextFrameHearsThem) {
    using Orvex::Net::ReactiveSocketClient;
    Make(Server.Port());
    // Spins rather than polls: a check right after the flag turns is what the old order missed.
    const auto settled = [&](bool connected) {
        const auto end = std::chrono::steady_clock::now() + 2s;
        while (ClientPtr->IsConnected() != connected || ReactiveSocketClient::AnyConnecting()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::yield();
        }
        return true;
    };
    for (int round = 1; round <= 200; ++round) {
        ClientPtr->Start();
        ASSERT_TRUE(settled(true)) << round;
        Frames(1);
        ASSERT_EQ(Connectivity.size(), 2u * round - 1) << "connect of round " << round;
        ClientPtr->Stop();
        ASSERT_TRUE(settled(false)) << round;
        Frames(1);
        ASSERT_EQ(Connectivity.size(), 2u * round) << "stop of round " << round;
    }

    Connect(201);
    const std::uint64_t sent = ReactiveSocketClient::FramesSent();
    std::mt19937 gen(5);
    auto noise = std::make_shared<BytesValue>();
    for (int i = 0; i < 70000; ++i)
        noise->mutable_value()->push_back(static_cast<char>(gen()));
    auto tooLong = Collect(ClientPtr->RPC<StringValue>(40, noise));
    ASSERT_TRUE(PollUntil([&] { return ReactiveSocketClient::FramesSent() == sent; }, [] {}));
    Frames(1);
    EXPECT_TRUE(tooLong->Error != nullptr) << "the failure is heard in the next frame";
}

TEST_F(SocketClientTest, RepliesMatchByRpcIdPreferringTheSameCommand) {
    PeerConnection* c = Connect();
    // Two reply types whose counters both give id 5 next.
    Client::RPCCommand<Message, StringValue>::IDSeed = 3;
    Client::RPCCommand<Message, Int32Value>::IDSeed = 3;
    auto a = Collect(ClientPtr->RPC<StringValue>(40, Text("a")));
    auto b = Collect(ClientPtr->RPC<Int32Value>(41, Text("b")));
    const auto frames = c->WaitForFrames(2);
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[0].RpcId, 5);
    ASSERT_EQ(frames[1].RpcId, 5);

    c->SendServerFrame(40, 77, StringReply("nobody"));  // an id nobody carries: dropped
    Int32Value seven;
    seven.set_value(7);
    c->SendServerFrame(41, 5, Serialized(seven));  // same id: the request with this command
    ASSERT_TRUE(Pump([&] { return b->Done(); }));
    EXPECT_EQ(b->Value->value(), 7);
    EXPECT_FALSE(a->Done());
    c->SendServerFrame(99, 5,
                       StringReply("by id"));  // no request of command 99: the oldest with id 5
    ASSERT_TRUE(Pump([&] { return a->Done(); }));
    EXPECT_EQ(a->Value->value(), "by id");
}

TEST_F(SocketClientTest, ReplyThatDoesNotParseFailsWithTheParseError) {
    PeerConnection* c = Connect();
    auto r = Collect(ClientPtr->RPC<StringValue>(40, Text("a")));
    c->SendServerFrame(40, LastRpcId(c, 1), Bytes{0x0a, 0x10, 'x'});  // length runs past the end
    ASSERT_TRUE(Pump([&] { return r->Done(); }));
    EXPECT_THROW(std::rethrow_exception(r->Error), Orvex::Net::RPCReplyParseError);
    EXPECT_TRUE(ClientPtr->IsConnected());  // the connection itself is fine
}

TEST_F(SocketClientTest, LostConnectionFailsEveryPendingRequest) {
    PeerConnection* c = Connect();
    std::vector<std::shared_ptr<Outcome<StringValue>>> pending;
    for (int i = 0; i < 3; ++i)
        pending.push_back(Collect(ClientPtr->RPC<StringValue>(40, Text("p"))));
    c->WaitForFrames(3);
    EXPECT_EQ(ClientPtr->PendingCount(), 3u);
    c->Close();
    ASSERT_TRUE(
        Pump([&] { return pending[0]->Done() && pending[1]->Done() && pending[2]->Done(); }));
    for (const auto& p : pending)
        EXPECT_TRUE(IsRpcError(p->Error, "连接已断开"));
    EXPECT_EQ(ClientPtr->PendingCount(), 0u);
}

TEST_F(SocketClientTest, ReplyTimeoutRunsOnTheSteppedClock) {
    PeerConnection* c = Connect();
    auto r = Collect(ClientPtr->RPC<StringValue>(40, Text("slow")));
    const std::uint8_t id = LastRpcId(c, 1);
    Advance(19.5f);
    Frames(2);
    EXPECT_FALSE(r->Done());
    Advance(1.0f);
    ASSERT_TRUE(r->Done());
    EXPECT_THROW(std::rethrow_exception(r->Error), platform::rx::TimeoutError);
    EXPECT_EQ(ClientPtr->PendingCount(), 0u);

    c->SendServerFrame(40, id, StringReply("late"));  // after the time-out: dropped
    Frames(20);
    EXPECT_EQ(r->Values, 0);
}

TEST_F(SocketClientTest, FireAndForgetCompletesOnceWrittenAndIsNeverQueued) {
    PeerConnection* c = Connect();
    auto r = Collect(ClientPtr->RPC<StringValue>(27, Text("log line"), true));
    ASSERT_TRUE(Pump([&] { return r->Done(); }));
    EXPECT_TRUE(r->Completed);
    EXPECT_EQ(r->Values, 0);
    EXPECT_EQ(ClientPtr->PendingCount(), 0u);
    c->SendServerFrame(27, LastRpcId(c, 1), StringReply("ignored"));
    Frames(20);
    EXPECT_EQ(r->Values, 0);
}

// A peer that does not read fills the socket: a frame it cannot take at once is finished by the I/O
// thread and those sent after it wait behind it, so the peer reads every one whole and in order.
TEST_F(SocketClientTest, FramesBehindOneTheSocketCannotTakeAtOnceKeepTheirOrder) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    Make(acceptor.local_endpoint().port()).Start();
    asio::ip::tcp::socket peer(io);
    acceptor.accept(peer);
    ASSERT_TRUE(Pump([&] { return ClientPtr->IsConnected(); }));
    std::mt19937 gen(5);
    std::vector<std::string> texts(200);  // ~40 KiB each once deflated: megabytes in all
    std::vector<std::shared_ptr<Outcome<StringValue>>> sent;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = std::to_string(i) + ':' + std::string(50000, ' ');
        for (std::size_t k = texts[i].find(':') + 1; k < texts[i].size(); ++k)
            texts[i][k] = static_cast<char>('!' + gen() % 94);
        sent.push_back(Collect(ClientPtr->RPC<StringValue>(40, Text(texts[i]), true)));
    }
    peer.non_blocking(true);
    Orvex::Net::SocketFrameReader reader(Orvex::Net::SocketFrameReader::Format::ClientFrames);
    std::vector<SF::Frame> frames;
    ASSERT_TRUE(PollUntil(
        [&] { return frames.size() >= texts.size(); },
        [&] {
            std::error_code ec;
            const auto space = reader.FreeSpace();
            const std::size_t n = peer.read_some(asio::buffer(space.data(), space.size()), ec);
            if (!ec)
                reader.Commit(n, [&](SF::Frame&& f) { frames.push_back(std::move(f)); });
            platform::Engine::Instance().Step(0.0f);
        },
        20s));
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(*frames[i].Body == StringReply(texts[i])) << "frame " << i;
    ASSERT_TRUE(Pump([&] {
        return std::all_of(sent.begin(), sent.end(), [](const auto& r) { return r->Done(); });
    }));
    for (const auto& r : sent)
        EXPECT_TRUE(r->Completed && !r->Error);
}

TEST_F(SocketClientTest, HeartbeatAfterFiftySecondsOfSilence) {
    PeerConnection* c = Connect();
    Advance(49.0f);
    Frames(3);
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(c->Frames().empty());

    Advance(1.5f);  // 50.5 s without a frame
    auto frames = c->WaitForFrames(1);
    ASSERT_EQ(frames.size(), 1u);
    const Bytes raw = c->Received();
    ASSERT_EQ(raw.size(), 5u);
    EXPECT_EQ(raw[0], 0x20);
    EXPECT_EQ(raw[1], 0);
    EXPECT_EQ(raw[2], 0);
    EXPECT_EQ(raw[3], 0);
    EXPECT_EQ(ClientPtr->PendingCount(), 0u);

    // A push at 80.5 s postpones the next heartbeat from 100.5 s to 130.5 s.
    Advance(30.0f);
    bool pushed = false;
    ClientPtr->PushCommandObservable().Subscribe([&](const auto&) { pushed = true; }).AddTo(Subs);
    c->SendServerFrame(13, 0, {});
    ASSERT_TRUE(Pump([&] { return pushed; }));
    Advance(30.0f);
    Frames(3);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(c->Frames().size(), 1u);
    Advance(21.0f);
    EXPECT_EQ(c->WaitForFrames(2).size(), 2u);
}

TEST(SocketRpcIds, CountPerReplyTypeAndCycleThrough128) {
    using Cmd = OXSocketClient::RPCCommand<Message, google::protobuf::Int64Value>;
    Cmd::IDSeed = 0;
    std::vector<int> ids;
    for (int n = 1; n <= 130; ++n)
        ids.push_back(Cmd::Create(1, nullptr)->ID);
    EXPECT_EQ(ids[0], 2);      // the first request
    EXPECT_EQ(ids[126], 128);  // the 127th
    EXPECT_EQ(ids[127], 1);    // the 128th
    EXPECT_EQ(ids[128], 2);
    // Another reply type keeps its own count.
    using Other = OXSocketClient::RPCCommand<Message, google::protobuf::UInt64Value>;
    Other::IDSeed = 0;
    EXPECT_EQ(Other::Create(1, nullptr)->ID, 2);
}
