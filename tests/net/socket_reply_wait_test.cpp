// A driven run's wait on the in-process server: the main thread reads the answers off the socket
// itself while it waits, and hands the socket back to the I/O thread once it stops waiting.
#include <gtest/gtest.h>

#include <google/protobuf/wrappers.pb.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/socket/SocketServer.h"
#include "net/OXSocketClient.h"
#include "net/ReplyWait.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "socket_test_peers.h"

using devserver::socket::PlayerId;
using devserver::socket::SocketRequest;
using devserver::socket::SocketServer;
using google::protobuf::BoolValue;
using google::protobuf::StringValue;
using Orvex::Net::OXSocketClient;
using Orvex::Net::ReplyWait;
using sockettest::PollUntil;

namespace {

constexpr std::uint8_t EchoCmd = 40;
constexpr std::uint8_t PushThenEchoCmd = 45;  // pushes 13 to its player, then answers
constexpr std::uint8_t HeldEchoCmd = 46;      // answers once the test lets it
constexpr PlayerId Player = 7;

class SocketWaitOnMainThread : public ::testing::Test {
protected:
    SocketWaitOnMainThread()
        : Server([](const std::string& token) -> std::optional<PlayerId> {
              return token == "good-token" ? std::optional<PlayerId>(Player) : std::nullopt;
          }) {
        Server.Commands().On<StringValue>(
            EchoCmd, [](const SocketRequest&, const StringValue& m) { return m; });
        Server.Commands().On<StringValue>(PushThenEchoCmd,
                                          [this](const SocketRequest&, const StringValue& m) {
                                              StringValue news;
                                              news.set_value("news " + m.value());
                                              Server.Push(Player, 13, news);
                                              return m;
                                          });
        Server.Commands().On<StringValue>(HeldEchoCmd,
                                          [this](const SocketRequest&, const StringValue& m) {
                                              std::unique_lock lock(HoldLock);
                                              Holding = true;
                                              HoldChanged.notify_all();
                                              HoldChanged.wait(lock, [this] { return !Holding; });
                                              return m;
                                          });
    }

    void Release() {
        std::lock_guard lock(HoldLock);
        Holding = false;
        HoldChanged.notify_all();
    }
    bool Held() {
        std::lock_guard lock(HoldLock);
        return Holding;
    }

    void SetUp() override {
        platform::Engine::Instance().Reset();
        Server.Start();
        Client = std::make_unique<OXSocketClient>("127.0.0.1", Server.Port(), "127.0.0.1");
        Client->PushCommandObservable().Subscribe([this](const OXSocketClient::PushCommand& p) {
            Heard.push_back(
                Text("push", p.Body ? std::string(p.Body->begin(), p.Body->end()) : ""));
        });
        Client->Start();
        ASSERT_TRUE(PollUntil([&] { return Client->IsConnected(); }, Step));
        auto login = std::make_shared<StringValue>();
        login->set_value("good-token");
        bool authed = false;
        Client->RPC<BoolValue>(1, login).Subscribe(
            [&](const std::shared_ptr<BoolValue>& r) { authed = r && r->value(); });
        ASSERT_TRUE(PollUntil([&] { return authed; }, Step));
        ReplyWait::SetPeer(&SocketServer::FramesQueued, &SocketServer::FramesRead,
                           &SocketServer::SessionsClosed);
    }
    void TearDown() override {
        Release();
        ReplyWait::SetPeer(nullptr, nullptr);
        Client.reset();
        Server.Stop();
        platform::Engine::Instance().Reset();
    }

    static void Step() { platform::Engine::Instance().Step(0.0f); }

    // What a subscriber heard, marked when it was not heard on the main thread.
    static std::string Text(const std::string& kind, const std::string& body) {
        return kind + (platform::MainThreadDispatcher::IsMainThread() ? " " : " off-main ") + body;
    }

    void Send(std::uint8_t cmd, const std::string& value) {
        auto m = std::make_shared<StringValue>();
        m->set_value(value);
        Client->RPC<StringValue>(cmd, m).Subscribe(
            [this](const std::shared_ptr<StringValue>& r) {
                Heard.push_back(Text("reply", r ? r->value() : "none"));
            },
            [this](std::exception_ptr) { Heard.push_back("error"); });
    }

    std::mutex HoldLock;
    std::condition_variable HoldChanged;
    bool Holding = false;

    SocketServer Server;
    std::unique_ptr<OXSocketClient> Client;
    std::vector<std::string> Heard;
};

// Whichever thread reads them, a push and the reply behind it reach subscribers at the next drain,
// on the main thread, in the order they came; the wait never delivers them itself.
TEST_F(SocketWaitOnMainThread, AnswersReadWhileWaitingKeepTheirOrderAndWaitForTheDrain) {
    for (int round = 0; round < 40; ++round) {
        const std::string id = std::to_string(round);
        Send(PushThenEchoCmd, id);
        Send(EchoCmd, "echo " + id);
        ASSERT_TRUE(ReplyWait::Await(std::chrono::seconds(10)));
        EXPECT_TRUE(Heard.empty()) << Heard.front();
        Step();
        // StringValue bodies are serialized: the push's text follows its field tag and length.
        ASSERT_EQ(Heard.size(), 3u);
        EXPECT_EQ(Heard[0].rfind("push ", 0), 0u) << Heard[0];
        EXPECT_NE(Heard[0].find("news " + id), std::string::npos) << Heard[0];
        EXPECT_EQ(Heard[1], "reply " + id);
        EXPECT_EQ(Heard[2], "reply echo " + id);
        Heard.clear();
    }
}

// After a run of waits the main thread holds the socket; once it only steps frames, pushes,
// replies and a lost connection still come through the I/O thread.
TEST_F(SocketWaitOnMainThread, FramesStillArriveOnceTheMainThreadStopsWaiting) {
    for (int round = 0; round < 5; ++round) {
        Send(EchoCmd, "waited");
        ASSERT_TRUE(ReplyWait::Await(std::chrono::seconds(10)));
        Step();
    }
    Heard.clear();

    StringValue news;
    news.set_value("later");
    EXPECT_EQ(Server.Push(Player, 13, news), 1u);
    ASSERT_TRUE(PollUntil([&] { return !Heard.empty(); }, Step));
    EXPECT_EQ(Heard[0].rfind("push ", 0), 0u) << Heard[0];

    Heard.clear();
    Send(EchoCmd, "stepped");
    ASSERT_TRUE(PollUntil([&] { return !Heard.empty(); }, Step));
    EXPECT_EQ(Heard[0], "reply stepped");

    std::vector<bool> connectivity;
    Client->NetworkConnectivityObservable().Subscribe(
        [&](bool connected) { connectivity.push_back(connected); });
    Send(EchoCmd, "waited again");
    ASSERT_TRUE(ReplyWait::Await(std::chrono::seconds(10)));
    Server.DropConnections();
    // Lost, then connected again by itself.
    ASSERT_TRUE(PollUntil([&] { return connectivity.size() >= 2; }, Step));
    EXPECT_EQ(connectivity, (std::vector<bool>{false, true}));
}

// A restart of the client (the chat's stop and start) while the server is still answering: the
// answer goes to the closed connection and a request behind it may never be read. The wait ends
// once both sides have closed that connection, and both requests fail as disconnected.
TEST_F(SocketWaitOnMainThread, ARestartWhileTheServerAnswersLosesTheRepliesWithoutAHang) {
    Send(EchoCmd, "before");
    ASSERT_TRUE(ReplyWait::Await(std::chrono::seconds(10)));
    Step();
    ASSERT_EQ(Heard, (std::vector<std::string>{"reply before"}));
    Heard.clear();

    std::vector<bool> connectivity;
    Client->NetworkConnectivityObservable().Subscribe(
        [&](bool connected) { connectivity.push_back(connected); });
    Send(HeldEchoCmd, "held");
    Send(EchoCmd, "behind");
    ASSERT_TRUE(PollUntil([&] { return Held(); }, [] {}));
    const std::uint64_t closed = Orvex::Net::ReactiveSocketClient::ConnectionsClosed();
    Client->Stop();
    ASSERT_TRUE(PollUntil(
        [&] { return Orvex::Net::ReactiveSocketClient::ConnectionsClosed() > closed; }, [] {}));
    Client->Start();
    Release();

    // Before, the reply written to the closed connection was waited for until the guard.
    EXPECT_TRUE(ReplyWait::Await(std::chrono::seconds(5))) << ReplyWait::GaveUpOn();
    ASSERT_TRUE(PollUntil([&] { return Heard.size() >= 2 && Client->IsConnected(); }, Step));
    EXPECT_EQ(Heard, (std::vector<std::string>{"error", "error"}));
    EXPECT_EQ(connectivity, (std::vector<bool>{false, true}));

    // The counts compare again on the new connection: a request there is waited for and heard.
    Heard.clear();
    auto login = std::make_shared<StringValue>();
    login->set_value("good-token");
    Client->RPC<BoolValue>(1, login).Subscribe([](const std::shared_ptr<BoolValue>&) {});
    Send(EchoCmd, "after");
    ASSERT_TRUE(ReplyWait::Await(std::chrono::seconds(10))) << ReplyWait::GaveUpOn();
    Step();
    EXPECT_EQ(Heard, (std::vector<std::string>{"reply after"}));
}

}  // namespace
