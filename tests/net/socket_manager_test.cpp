// The socket facade: the login on every connection, the request gate, the wait menu, refusal and
// restarts, against a scripted server; and the whole road against the running local server.
#include <gtest/gtest.h>

#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wrappers.pb.h>

#include <mutex>

#include "DataStructs/UserData.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "devserver/DevServer.h"
#include "devserver/socket/SocketServerPart.h"
#include "net/IRestCallUi.h"
#include "net/OXRestClient.h"
#include "app/login/LoginSocketRequests.h"
#include "net/OXTCPManager.h"
#include "framework/schema/RecordDefaults.h"
#include "platform/engine/Engine.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CompositeDisposable.h"
#include "socket_test_peers.h"

using namespace sockettest;
using Orvex::Net::OXRestClient;
using Orvex::Net::OXTCPManager;
using Orvex::Net::RPCCommandException;
using Cmd = Orvex::Net::RPCCmd;
using google::protobuf::StringValue;

namespace {

// Stands in for the UI and writes down what the socket code asks of it. The wait menu calls are
// left empty because the tests read the count of open requests from the OXRestClient instead.
class RecordingUi : public Orvex::Net::IRestCallUi {
public:
    void ShowWaitMenu() override {}
    void HideWaitMenu() override {}
    void ShowNetConnectionFailed(int textId, std::function<void()> onConfirm) override {
        Events.push_back("notice " + std::to_string(textId));
        // Kept and not run, so a test can look at the state while the notice is open and press the
        // button itself later. A second notice would replace the callback of the first.
        Confirm = std::move(onConfirm);
    }
    void ShowNetConnectionHint(std::function<void()>, std::function<void()>) override {
        Events.push_back("hint");
    }
    void Logout() override { Events.push_back("logout"); }
    std::vector<std::string> Events;
    std::function<void()> Confirm;
};

Bytes LoginReply(bool success) {
    Orvex::Message::LoginMsg m;
    m.set_success(success);
    const std::string s = m.SerializeAsString();
    return Bytes(s.begin(), s.end());
}

// Reads the token out of a captured login frame. With no body the && stops before the parse, the
// expectation fails, and an empty token is returned.
std::string TokenIn(const Frame& login) {
    Orvex::Message::LoginReqMsg m;  // the real schema reads what the client wrote
    EXPECT_TRUE(login.Body &&
                m.ParseFromArray(login.Body->data(), static_cast<int>(login.Body->size())));
    return m.token();
}

// Runs a real OXTCPManager against a scripted server on the loopback address. The test plays both
// sides: it steps the engine as the main thread would and answers frames as the server.
class SocketManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        Flint::FlintLog::LogNormal = true;
        // The sink collects every line for the token test. The previous sink is kept because it is
        // process-wide and has to be put back in TearDown.
        PreviousSink =
            Flint::FlintLog::SetSink([this](platform::LogType, std::string_view line, const auto*) {
                // Lines can be logged from a thread other than the one running the test, so
                // writing and reading Logs share this lock.
                std::lock_guard lock(LogLock);
                Logs.append(line).append("\n");
            });
        auto* object = platform::GameObject::Create("Managers");
        Rest = object->AddComponent<OXRestClient>();
        Rest->SetUi(&Ui);
        Manager = object->AddComponent<OXTCPManager>();
        Orvex::Net::ReactiveSocketClient::Settings settings;
        // Reconnection after 20 ms keeps the tests short. The 100 ms sleeps further down rely on
        // it: they span five such delays, enough for an unwanted reconnection to show.
        settings.RetryDelaySeconds = 0.02;
        Manager->SetClientSettings(settings);
        Manager->Init("127.0.0.1", Server.Port(), "127.0.0.1");
        // The token is static and outlives the manager, which is why TearDown clears it for the
        // next test.
        OXTCPManager::Token = "session-secret-1234";
    }
    void TearDown() override {
        Subs.Dispose();                        // handlers capture test locals
        platform::Engine::Instance().Reset();  // destroys the managers, and so the client
        // Restored only after the Reset above, so that lines logged while the managers are
        // destroyed still find this fixture's Logs and lock alive.
        Flint::FlintLog::SetSink(PreviousSink);
        Flint::FlintLog::LogNormal = false;
        OXTCPManager::Token.clear();
    }

    // Steps the engine while polling, since results reach the test's handlers during steps. The
    // steps have zero length, so engine time stands still and no reply time-out can expire here.
    template <class Cond>
    bool Pump(Cond cond) {
        return PollUntil(cond, [] { platform::Engine::Instance().Step(0.0f); });
    }
    // Runs a fixed number of steps without a condition, to give something that should not happen
    // the chance to happen before it is checked.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            platform::Engine::Instance().Step(0.0f);
    }

    // Frames the server got from c, stepping the engine meanwhile (what the main thread sends).
    std::vector<Frame> FramesOf(PeerConnection* c, std::size_t n) {
        // The result of the wait is ignored, so fewer than n frames can come back. Callers check
        // the size or use at(0), which throws on an empty list.
        Pump([&] { return c->Frames().size() >= n; });
        return c->Frames();
    }

    // Starts the client, answers the login of connection n and waits for IsAuthed.
    PeerConnection* LogIn(std::size_t n = 1) {
        // Connections are counted from 1. For a later n nothing is started here: the client has to
        // have come back by itself, which is part of what the callers test.
        if (n == 1)
            Manager->StartClient();
        PeerConnection* c = Server.WaitForConnection(n);
        EXPECT_NE(c, nullptr);
        if (!c)
            return nullptr;
        const auto frames = FramesOf(c, 1);
        EXPECT_EQ(frames.size(), 1u);
        // ASSERT macros work only in void functions, so this helper uses EXPECT and returns early
        // by hand before touching frames[0].
        if (frames.empty())
            return c;
        EXPECT_EQ(frames[0].Cmd, 1);
        EXPECT_EQ(TokenIn(frames[0]), OXTCPManager::Token);
        // The reply repeats the RpcId of the login it answers. The id is taken from the frame
        // because it differs from one login to the next.
        c->SendServerFrame(1, frames[0].RpcId, LoginReply(true));
        EXPECT_TRUE(Pump([&] { return Manager->IsAuthed().Value(); }));
        return c;
    }

    std::string AllLogs() {
        std::lock_guard lock(LogLock);
        return Logs;
    }

    ScriptedServer Server;
    platform::rx::CompositeDisposable Subs;
    RecordingUi Ui;
    OXRestClient* Rest = nullptr;
    OXTCPManager* Manager = nullptr;
    Flint::FlintLog::Sink PreviousSink;
    std::mutex LogLock;
    std::string Logs;
};

}  // namespace

TEST_F(SocketManagerTest, RequestsWaitForTheLoginOfEachConnection) {
    int authenticated = 0;
    // Subscribed before the client starts and checked only at the end, so the counter sees the
    // logins of both connections.
    Manager->OneTimeAuthenticatedObservable().Subscribe([&](bool) { ++authenticated; }).AddTo(Subs);

    // Before the login reply: refused at once, and the server gets nothing but the login.
    Manager->StartClient();
    PeerConnection* first = Server.WaitForConnection(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(FramesOf(first, 1).size(), 1u);
    std::exception_ptr early;
    // No engine step lies between this and the check below, so the error has to arrive during
    // Subscribe itself.
    Manager->RPC<StringValue>(Cmd::GetAnnouncement).Subscribe(nullptr, [&](std::exception_ptr e) {
        early = e;
    });
    try {
        std::rethrow_exception(early);
    } catch (const RPCCommandException& e) {
        EXPECT_STREQ(e.what(), "尚未通过验证");
        EXPECT_EQ(e.cmd, 14);
    } catch (...) {
        ADD_FAILURE() << "expected RPCCommandException";
    }
    first->SendServerFrame(1, first->Frames()[0].RpcId, LoginReply(true));
    ASSERT_TRUE(Pump([&] { return Manager->IsAuthed().Value(); }));
    // Still only the login: the refused request was dropped and not held back for sending after
    // authentication.
    EXPECT_EQ(first->Frames().size(), 1u);

    bool current = false;
    Manager->AuthenticationStateObservable().Subscribe([&](bool v) { current = v; }).AddTo(Subs);
    EXPECT_TRUE(current);  // subscribed while authenticated: true at once

    // A lost connection clears IsAuthed; the reconnection logs in again with the same token.
    first->Close();
    // The loss must be seen before LogIn(2), whose wait for IsAuthed would otherwise be met at
    // once by the value left from the first connection.
    ASSERT_TRUE(Pump([&] { return !Manager->IsAuthed().Value(); }));
    LogIn(2);
    EXPECT_EQ(authenticated, 1);  // the one-time stream emitted only once
}

TEST_F(SocketManagerTest, InteractiveRequestsHoldTheWaitMenuFireAndForgetDoNot) {
    PeerConnection* c = LogIn();
    std::shared_ptr<StringValue> reply;
    auto text = std::make_shared<StringValue>();
    text->set_value("hello");
    Manager->Call<StringValue>(Cmd::GetAnnouncement, text,
                               [&](const std::shared_ptr<StringValue>& r) { reply = r; });
    // The request counts as open from the call itself, before any step has run.
    EXPECT_EQ(Rest->NotReturnRpcCount(), 1);
    bool sent = false;
    // With the last argument true the request completes once it is sent. It expects no reply, so
    // the count below stays at 1.
    Manager->RPC<StringValue>(Cmd::CaptureLog, text, true).Subscribe(nullptr, nullptr, [&] {
        sent = true;
    });
    EXPECT_EQ(Rest->NotReturnRpcCount(), 1);

    // Three frames are the login and the two requests, in the order they were made.
    const auto frames = FramesOf(c, 3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].Cmd, 14);
    EXPECT_EQ(frames[2].Cmd, 27);
    StringValue answer;
    answer.set_value("news");
    const std::string body = answer.SerializeAsString();
    // Only the first request is answered. The second one's completion, awaited on the next line,
    // therefore cannot come from a server frame.
    c->SendServerFrame(14, frames[1].RpcId, Bytes(body.begin(), body.end()));
    ASSERT_TRUE(Pump([&] { return reply && sent; }));
    EXPECT_EQ(reply->value(), "news");
    EXPECT_EQ(Rest->NotReturnRpcCount(), 0);
}

TEST_F(SocketManagerTest, RefusedLoginStopsTheClientAndOffersLogout) {
    Manager->StartClient();
    PeerConnection* c = Server.WaitForConnection(1);
    ASSERT_NE(c, nullptr);
    // The refusal is a normal reply with success false, not an error or a closed connection, so
    // the client has to act on the content.
    c->SendServerFrame(1, FramesOf(c, 1).at(0).RpcId, LoginReply(false));
    ASSERT_TRUE(Pump([&] { return !Ui.Events.empty(); }));
    EXPECT_EQ(Ui.Events, std::vector<std::string>{"notice 10018"});
    EXPECT_FALSE(Manager->IsAuthed().Value());
    EXPECT_TRUE(c->WaitClosed());
    // Five retry delays pass and then some steps run, so a reconnection started from either the
    // network side or the main thread would be counted.
    std::this_thread::sleep_for(100ms);
    Frames(3);
    EXPECT_EQ(Server.ConnectionCount(), 1u);  // no reconnect
    // Until now the notice was the only event. Logout follows from the user's confirmation, not
    // from the refusal itself.
    Ui.Confirm();
    EXPECT_EQ(Ui.Events.back(), "logout");
}

TEST_F(SocketManagerTest, LoginLostWithItsConnectionIsRetriedOnlyByTheReconnection) {
    Manager->StartClient();
    PeerConnection* first = Server.WaitForConnection(1);
    ASSERT_NE(first, nullptr);
    FramesOf(first, 1);
    first->Close();  // the login is never answered
    LogIn(2);
    // Two things could react to the lost login: the failed request and the broken connection. If
    // both did, a third connection would appear within this wait.
    std::this_thread::sleep_for(100ms);
    Frames(5);
    EXPECT_EQ(Server.ConnectionCount(), 2u);  // no restart churn on top of the reconnection
    EXPECT_TRUE(Manager->IsAuthed().Value());
}

// A main thread busy with a long frame still logs each connection in at once: the server would
// otherwise see a silent connection. Nothing is stepped until the second connection's login is in,
// so the first connection's loss is heard only after the second's login went out.
TEST_F(SocketManagerTest, EachConnectionLogsInWhileTheMainThreadStepsNoFrame) {
    Manager->StartClient();
    PeerConnection* first = Server.WaitForConnection(1);
    ASSERT_NE(first, nullptr);
    // WaitForFrames is used in place of FramesOf because FramesOf steps the engine, and this test
    // must not do so yet.
    const auto firstLogin = first->WaitForFrames(1);
    ASSERT_EQ(firstLogin.size(), 1u);
    EXPECT_EQ(firstLogin[0].Cmd, 1);
    EXPECT_EQ(TokenIn(firstLogin[0]), OXTCPManager::Token);
    first->Close();
    PeerConnection* second = Server.WaitForConnection(2);
    ASSERT_NE(second, nullptr);
    const auto secondLogin = second->WaitForFrames(1);
    ASSERT_EQ(secondLogin.size(), 1u);
    EXPECT_EQ(TokenIn(secondLogin[0]), OXTCPManager::Token);
    // Different ids keep the two logins apart: when the first one fails late, it must not take the
    // second down with it.
    EXPECT_NE(secondLogin[0].RpcId, firstLogin[0].RpcId);
    second->SendServerFrame(1, secondLogin[0].RpcId, LoginReply(true));
    ASSERT_TRUE(Pump([&] { return Manager->IsAuthed().Value(); }));
    // IsAuthed has to hold over further steps as well, in case the first connection's loss is
    // handled after the second login's reply.
    Frames(3);
    EXPECT_TRUE(Manager->IsAuthed().Value());
    EXPECT_EQ(Server.ConnectionCount(), 2u);  // the second login survived the first's sweep
}

TEST_F(SocketManagerTest, UnansweredLoginRestartsTheClientAfterTheTimeout) {
    Manager->StartClient();
    PeerConnection* first = Server.WaitForConnection(1);
    ASSERT_NE(first, nullptr);
    // The login has to be out before the clock jumps, so that a pending reply is there to expire.
    FramesOf(first, 1);
    // A single step of 20.5 seconds moves engine time past the limit without any real waiting.
    platform::Engine::Instance().Step(20.5f);  // the login's reply time-out
    EXPECT_TRUE(first->WaitClosed());
    // The token is checked again here, so the restarted client must log in just as the first one
    // did.
    LogIn(2);
}

TEST_F(SocketManagerTest, InitWithANewServerDropsTheOldClientAndLogoutStopsIt) {
    PeerConnection* old = LogIn();
    // A second server on its own port. LogIn cannot be used for it, as that helper only watches
    // the fixture's Server, so the login is answered by hand below.
    ScriptedServer other;
    // Init alone must close the old connection and clear IsAuthed. The new server is contacted
    // only after StartClient.
    Manager->Init("127.0.0.1", other.Port(), "127.0.0.1");
    EXPECT_TRUE(old->WaitClosed());
    EXPECT_FALSE(Manager->IsAuthed().Value());
    Manager->StartClient();
    PeerConnection* c = other.WaitForConnection(1);
    ASSERT_NE(c, nullptr);
    c->SendServerFrame(1, FramesOf(c, 1).at(0).RpcId, LoginReply(true));
    ASSERT_TRUE(Pump([&] { return Manager->IsAuthed().Value(); }));

    static_cast<Flint::IManager*>(Manager)
        ->ClearAndReset();  // the logout walk: no session outlives it
    EXPECT_FALSE(Manager->IsAuthed().Value());
    // The client is stopped before the local server goes out of scope at the end of this test,
    // ahead of TearDown.
    EXPECT_TRUE(c->WaitClosed());
}

TEST_F(SocketManagerTest, TokensNeverReachTheLog) {
    PeerConnection* c = LogIn();
    // A request body with a second secret next to a harmless id. The id shows that the body was
    // really logged, so the missing token was left out and not merely never reached.
    auto withToken = std::make_shared<Orvex::Message::LoginReqMsg>();
    withToken->set_token("other-secret-5678");
    withToken->set_id(42);
    Manager->RPC<StringValue>(Cmd::GetAnnouncement, withToken).Subscribe();
    FramesOf(c, 2);
    Frames(2);
    const std::string logs = AllLogs();
    // These two checks come first for a reason: in an empty log the absence of the tokens would
    // prove nothing.
    EXPECT_NE(logs.find("TCP: GetAnnouncement:"), std::string::npos) << logs;
    EXPECT_NE(logs.find("ID: 42"), std::string::npos) << logs;
    // This is the token from SetUp, which LogIn has already seen on the wire in the login frame.
    EXPECT_EQ(logs.find("session-secret-1234"), std::string::npos) << logs;
    EXPECT_EQ(logs.find("other-secret-5678"), std::string::npos) << logs;
}

// Done when: a client logs in over the socket to the running local server, sends a request, gets
// its reply, and receives a push.
class SocketWithLocalServer : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        server.Start();
    }
    void TearDown() override {
        Subs.Dispose();
        // The engine is reset before the server stops, so the manager and its client are gone by
        // then and cannot start reconnecting to a closed port.
        platform::Engine::Instance().Reset();
        server.Stop();
        OXTCPManager::Token.clear();
    }
    // Declared before the server because members are initialised in this order and the server is
    // constructed from these options.
    devserver::DevServerOptions options;
    devserver::DevServer server{options};
    platform::rx::CompositeDisposable Subs;
};

TEST_F(SocketWithLocalServer, LogsInRequestsAndReceivesAPush) {
    auto* part = server.Part<devserver::socket::SocketServerPart>();
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->Socket(), nullptr);
    EXPECT_EQ(server.SocketPort(), part->Socket()->Port());

    const std::uint32_t account = server.State().FindOrCreateAccount("player1", "local");
    const std::uint32_t character = server.State().AddCharacter(account, options.ServerId, "Hero");
    // A stored record with a field of no known number: the record comes back over its construction
    // defaults (the stored bytes leave those fields out), the unknown field dropped.
    Orvex::Data::CharacterDataProto stored =
        Orvex::Data::RecordDefaults::New<Orvex::Data::CharacterDataProto>();
    stored.set_name("Hero");
    // Taken before the unknown field is added, so it is the expected result. The server is given
    // the longer form serialised two lines below.
    const std::string record = stored.SerializeAsString();
    stored.GetReflection()->MutableUnknownFields(&stored)->AddLengthDelimited(9998, "Hero");
    server.State().SetCharacterData(character, stored.SerializeAsString());

    auto* manager = platform::GameObject::Create("TCP")->AddComponent<OXTCPManager>();
    manager->Init("127.0.0.1", server.SocketPort(), "127.0.0.1");
    // The token is set before StartClient because the login sends it, and it belongs to the
    // account that owns the character above.
    OXTCPManager::Token = server.State().IssueToken(account);
    std::vector<OXTCPManager::PushCommand> pushes;
    // Subscribed before the connection exists, so no push can arrive unheard.
    manager->PushCommandObservable()
        .Subscribe([&](const OXTCPManager::PushCommand& p) { pushes.push_back(p); })
        .AddTo(Subs);
    bool authenticated = false;
    manager->OneTimeAuthenticatedObservable()
        .Subscribe([&](bool) { authenticated = true; })
        .AddTo(Subs);
    manager->StartClient();
    auto step = [] { platform::Engine::Instance().Step(0.0f); };
    ASSERT_TRUE(PollUntil([&] { return authenticated; }, step));

    // The request goes out only after authentication, as the manager refuses earlier ones. The
    // task completes while the engine is being stepped, hence the polling.
    auto task = Orvex::App::LoginSocketRequests::GetCharacterDataAsync(*manager);
    ASSERT_TRUE(PollUntil([&] { return task.IsCompleted(); }, step));
    ASSERT_TRUE(task.Result());
    // A copy, so that the daily tasks can be cleared from it before the comparison.
    Orvex::Data::CharacterDataProto received = *task.Result();
    EXPECT_GT(received.dailytasks_size(), 0);  // the day's tasks come with the fetch
    // The tasks were added by the fetch and are not in the stored record. Without clearing them
    // the byte comparison below would fail.
    received.clear_dailytasks();
    EXPECT_EQ(received.SerializeAsString(), record);

    StringValue news;
    news.set_value("hello player");
    // The expected 1 matches the single client logged in for this account.
    EXPECT_EQ(part->Socket()->Push(account, 13, news), 1u);
    ASSERT_TRUE(PollUntil([&] { return !pushes.empty(); }, step));
    EXPECT_EQ(pushes[0].Cmd, 13);
    ASSERT_TRUE(pushes[0].Body);
    // The manager hands a push on as raw bytes, so the comparison is with the serialised message
    // and not with a parsed one.
    EXPECT_EQ(std::string(pushes[0].Body->begin(), pushes[0].Body->end()),
              news.SerializeAsString());
}
