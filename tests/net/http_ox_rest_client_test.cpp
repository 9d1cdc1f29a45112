// The HTTP facade and its call policy against the running local server: signing in at the account
// centre and calling the game server with typed replies, the counted wait menu, resends, the
// expired-login notice and the retry-or-logout hint.
#include <google/protobuf/api.pb.h>

#include "Messages/LoginMsg.Proto.pb.h"
#include "devserver/http/DevHttpError.h"
#include "http_test_support.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/GuestCredentials.h"

namespace Orvex::Net {
namespace {

using devserver::DevReply;
using devserver::DevRequest;
using devserver::DevService;
using google::protobuf::Api;
using Orvex::Message::CenterAuthMsg;

class OXRestClientTest : public httptest::HttpTest {
protected:
    explicit OXRestClientTest(bool withParts = false) : HttpTest(withParts) {}

    void SetUp() override {
        HttpTest::SetUp();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->SetUi(&ui);
        rest->CenterAPI().SetValue(server->CenterUrl() + "/");
        rest->API().SetValue(server->ApiUrl());
        server->Endpoints().Add<Api>(DevService::Game, "/Test/Hello", [](const DevRequest& r) {
            Api api;
            api.set_name("hello " + r.RequireSession().Passport);
            return api;
        });
        server->Endpoints().AddRaw(DevService::Game, "/Test/Fail", [this](const DevRequest&) {
            ++failures;
            return DevReply::Error(500, "server fault");
        });
    }

    void SignInDirectly() { rest->Token().SetValue(IssueToken()); }

    httptest::RecordingRestCallUi ui;
    OXRestClient* rest = nullptr;
    std::atomic<int> failures{0};
};

// The whole local server, its socket and config parts included.
class OXRestClientOnFullServerTest : public OXRestClientTest {
protected:
    OXRestClientOnFullServerTest() : OXRestClientTest(true) {}
};

TEST_F(OXRestClientOnFullServerTest, SignsInAtTheCentreAndGetsATypedReplyFromTheGameServer) {
    Flint::FlintLog::LogNormal = true;
    EXPECT_EQ(OXRestClient::Instance(), rest);
    EXPECT_EQ(rest->center().APIPath(), server->CenterUrl());
    RestRequest<CenterAuthMsg> auth("ChannelBase", "Auth2");
    auth.AddParameter("uid", std::string("7"));
    auth.AddParameter("token", platform::sdk::GuestCredentials::Token(
                                   platform::sdk::GuestCredentials::DefaultKey, "7"));
    auth.AddParameter("channelId", 1);
    auth.AddParameter("channelName", std::string("local"));
    auth.AddParameter("deviceid", std::string("device"));
    auth.AddParameter("prefix", std::string("local"));
    std::optional<CenterAuthMsg> signedIn;
    rest->Call<CenterAuthMsg>(
        auth,
        [&](const CenterAuthMsg& reply) {
            signedIn = reply;
            rest->Token().SetValue(reply.token());
            rest->API().SetValue(reply.rpc());
            rest->IsAuthed().SetValue(true);
        },
        true, {}, &rest->center());
    ASSERT_TRUE(StepUntil([&] { return signedIn.has_value(); }));
    EXPECT_TRUE(signedIn->success());
    EXPECT_EQ(signedIn->rpc(), server->ApiUrl());
    ASSERT_EQ(signedIn->serverlist().contents_size(), 1);
    EXPECT_EQ(signedIn->serverlist().contents(0).value().rpc(), server->ApiUrl());
    EXPECT_EQ(signedIn->serverlist().contents(0).value().port(),
              static_cast<std::uint32_t>(server->SocketPort()));
    EXPECT_NE(server->SocketPort(), 0);
    EXPECT_EQ(LastHeader("Token"), "");  // nobody was signed in yet

    std::optional<Api> hello;
    rest->Call<Api>(RestRequest<Api>("Test", "Hello"), [&](const Api& reply) { hello = reply; });
    ASSERT_TRUE(StepUntil([&] { return hello.has_value(); }));
    EXPECT_EQ(hello->name(), "hello local7");
    EXPECT_EQ(LastHeader("Token"), signedIn->token());
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    EXPECT_TRUE(ui.Events.empty());

    // The log shows each call and its reply, never the session token.
    auto lines = LogLines();
    auto logged = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("RPC:/ChannelBase/Auth2"));
    EXPECT_TRUE(logged("RPC:/Test/Hello"));
    EXPECT_TRUE(logged("hello local7"));
    EXPECT_FALSE(logged(signedIn->token()));
}

TEST_F(OXRestClientTest, TheWaitMenuCountsOverlappingCallsAndShowsAfterADelay) {
    SignInDirectly();
    server->Endpoints().AddRaw(DevService::Game, "/Test/Held", [this](const DevRequest&) {
        latch.Wait();
        return DevReply::Bool(true);
    });
    int answered = 0;
    rest->Call<bool>(RestRequest<bool>("Test", "Held"), [&](bool) { ++answered; });
    rest->Call<bool>(RestRequest<bool>("Test", "Held"), [&](bool) { ++answered; });
    EXPECT_EQ(rest->NotReturnRpcCount(), 2);
    Step(70);  // 1.4 s of the loop's clock
    EXPECT_FALSE(rest->WaitMenuShown());
    Step(10);
    EXPECT_TRUE(rest->WaitMenuShown());
    EXPECT_EQ(ui.Events, (std::vector<std::string>{"show wait"}));
    latch.Open();
    ASSERT_TRUE(StepUntil([&] { return answered == 2; }));
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    EXPECT_EQ(ui.Events, (std::vector<std::string>{"show wait", "hide wait"}));

    // An extra answer with nothing counted changes nothing; a quick answer never shows the menu.
    rest->CancelRequestWaitMenu();
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    rest->Call<Api>(RestRequest<Api>("Test", "Hello"), [&](const Api&) { ++answered; });
    ASSERT_TRUE(StepUntil([&] { return answered == 3; }));
    EXPECT_EQ(ui.Events.size(), 2u);
}

TEST_F(OXRestClientTest, NonInteractiveFailuresResendThenReachTheErrorCallback) {
    SignInDirectly();
    int errors = 0;
    std::string inner;
    RestRequest<bool> request("Test", "Fail");
    rest->Call<bool>(
        request, [](bool) { ADD_FAILURE() << "no reply expected"; }, false,
        [&](const RestException& e) {
            ++errors;
            inner = e.InnerMessage();
        },
        nullptr, 3);
    ASSERT_TRUE(StepUntil([&] { return errors == 1; }));
    Step(10);
    EXPECT_EQ(failures.load(), 4);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(inner, "HTTP Error: 500\nserver fault");
    EXPECT_TRUE(ui.Events.empty());
    // Every resend was the same request.
    for (const auto& r : server->Requests())
        EXPECT_EQ(*r.Header("rpcId"), std::to_string(request.rpcId()));

    // Without an error callback a failure leaves nothing but the log.
    rest->Call<bool>(
        RestRequest<bool>("Test", "Fail"), [](bool) {}, false);
    ASSERT_TRUE(StepUntil([&] { return failures.load() == 5; }));
    Step(20);
    EXPECT_TRUE(ui.Events.empty());
}

TEST_F(OXRestClientTest, AnExpiredLoginShowsTheNoticeAndNeverResends) {
    rest->Token().SetValue("expired");
    for (bool interactive : {false, true}) {
        ui.Events.clear();
        rest->Call<Api>(
            RestRequest<Api>("Test", "Hello"), [](const Api&) { ADD_FAILURE(); }, interactive,
            [](const RestException&) { ADD_FAILURE() << "the notice alone answers a 401"; },
            nullptr, 3);
        ASSERT_TRUE(StepUntil([&] { return !ui.Events.empty(); }));
        Step(10);
        EXPECT_EQ(ui.Events, (std::vector<std::string>{"notice 10018"})) << interactive;
        ui.PressNotice();
        EXPECT_EQ(ui.Events.back(), "logout");
        EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    }
    EXPECT_EQ(Sends("/Test/Hello"), 2u);
}

TEST_F(OXRestClientTest, InteractiveFailuresAskToResendOrLogOut) {
    SignInDirectly();
    int errors = 0;
    RestRequest<bool> request("Test", "Fail");
    rest->Call<bool>(
        request, [](bool) {}, true, [&](const RestException&) { ++errors; }, nullptr, 1);
    ASSERT_TRUE(StepUntil([&] { return ui.Count("hint") == 1; }));
    EXPECT_EQ(failures.load(), 2);
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    ui.Confirm();  // one more send, with no automatic resend after it
    EXPECT_EQ(rest->NotReturnRpcCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return ui.Count("hint") == 2; }));
    EXPECT_EQ(failures.load(), 3);
    ui.Cancel();
    EXPECT_EQ(ui.Events, (std::vector<std::string>{"hint", "hint", "logout"}));
    EXPECT_EQ(errors, 0);
    for (const auto& r : server->Requests())
        EXPECT_EQ(*r.Header("rpcId"), std::to_string(request.rpcId()));
}

TEST_F(OXRestClientTest, TheEndpointsOwnFailureIsNotResent) {
    SignInDirectly();
    std::vector<std::exception_ptr> reported;
    auto previous = platform::rx::SetUnhandledErrorHandler(
        [&](std::exception_ptr e) { reported.push_back(e); });
    int errors = 0;
    rest->Call<Api>(
        RestRequest<Api>("Test", "Hello"),
        [](const Api&) { throw std::runtime_error("handler fault"); }, true,
        [&](const RestException&) { ++errors; }, nullptr, 3);
    ASSERT_TRUE(StepUntil([&] { return !reported.empty(); }));
    Step(10);
    platform::rx::SetUnhandledErrorHandler(previous);
    EXPECT_EQ(Sends("/Test/Hello"), 1u);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(ui.Events.empty());
}

TEST_F(OXRestClientTest, CallAsyncSendsItsTriesThenAsks) {
    SignInDirectly();
    RestRequest<bool> request("Test", "Fail");
    auto call = rest->CallAsync<bool>(request);
    ASSERT_TRUE(StepUntil([&] { return ui.Count("hint") == 1; }));
    EXPECT_EQ(failures.load(), 3);
    EXPECT_FALSE(call.IsCompleted());
    EXPECT_EQ(rest->NotReturnRpcCount(), 1);  // still counted under the hint
    ui.Confirm();
    ASSERT_TRUE(StepUntil([&] { return ui.Count("hint") == 2; }));
    EXPECT_EQ(failures.load(), 7);
    ui.Cancel();
    ASSERT_TRUE(StepUntil([&] { return call.IsCompleted(); }));
    EXPECT_EQ(ui.Events, (std::vector<std::string>{"hint", "hint", "logout"}));
    EXPECT_THROW(call.Result(), RestException);
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    for (const auto& r : server->Requests())
        EXPECT_EQ(*r.Header("rpcId"), std::to_string(request.rpcId()));
}

TEST_F(OXRestClientTest, CallAsyncRepliesAndFailures) {
    SignInDirectly();
    auto hello = rest->CallAsync<Api>(RestRequest<Api>("Test", "Hello"));
    auto quiet = rest->CallAsync<bool>(RestRequest<bool>("Test", "Fail"), false);
    ASSERT_TRUE(StepUntil([&] { return hello.IsCompleted() && quiet.IsCompleted(); }));
    EXPECT_EQ(hello.Result().name(), "hello local1");
    try {
        quiet.Result();
        ADD_FAILURE() << "the call should fail";
    } catch (const RestException& e) {
        EXPECT_EQ(e.InnerMessage(), "HTTP Error: 500\nserver fault");
    }
    EXPECT_EQ(failures.load(), 3);

    rest->Token().SetValue("expired");
    auto expired = rest->CallAsync<Api>(RestRequest<Api>("Test", "Hello"));
    ASSERT_TRUE(StepUntil([&] { return expired.IsCompleted(); }));
    EXPECT_THROW(expired.Result(), RestException);
    EXPECT_EQ(ui.Events, (std::vector<std::string>{"notice 10018"}));
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
}

// The answer's watcher hears of a reply before the caller's handler runs, and of each failed try.
TEST_F(OXRestClientTest, TheAnswerWatcherHearsAReplyBeforeItsHandlerAndEachFailure) {
    SignInDirectly();
    std::vector<std::string> heard;
    auto before =
        RestRequestLog::SetAnswerWatcher([&](const std::string& r) { heard.push_back(r); });
    std::optional<std::vector<std::string>> whenHandled;
    rest->Call<Api>(RestRequest<Api>("Test", "Hello"), [&](const Api&) { whenHandled = heard; });
    ASSERT_TRUE(StepUntil([&] { return whenHandled.has_value(); }));
    EXPECT_EQ(*whenHandled, (std::vector<std::string>{"/Test/Hello"}));
    int errors = 0;
    rest->Call<bool>(
        RestRequest<bool>("Test", "Fail"), [](bool) {}, false,
        [&](const RestException&) { ++errors; }, nullptr, 1);
    ASSERT_TRUE(StepUntil([&] { return errors == 1; }));
    RestRequestLog::SetAnswerWatcher(std::move(before));
    ASSERT_GE(heard.size(), 2u);
    EXPECT_TRUE(std::all_of(heard.begin() + 1, heard.end(),
                            [](const std::string& r) { return r == "/Test/Fail"; }));
}

TEST_F(OXRestClientTest, ResetEmptiesTheTokenAndRpcIdsGoOn) {
    SignInDirectly();
    rest->IsAuthed().SetValue(true);
    RestRequest<Api> before("Test", "Hello");
    static_cast<Flint::IManager*>(rest)->ClearAndReset();  // the logout walk's reset
    EXPECT_EQ(rest->Token().Value(), "");
    EXPECT_FALSE(rest->IsAuthed().Value());
    EXPECT_EQ(rest->client().Token(), "");
    EXPECT_EQ(rest->center().Token(), "");
    RestRequest<Api> after("Test", "Hello");
    rest->Call<Api>(
        after, [](const Api&) {}, false);
    ASSERT_TRUE(
        StepUntil([&] { return !ui.Events.empty(); }));  // refused: the expired-login notice
    EXPECT_EQ(LastHeader("Token"), "");
    EXPECT_EQ(after.rpcId(), static_cast<std::uint16_t>(before.rpcId() + 1));
}

TEST(OXRestClientSettings, TheCentreComesFromTheServerSetting) {
    platform::Engine::Instance().Reset();
    auto make = [](OXRestClient::SwitchServer server) {
        auto* object = platform::GameObject::Create("OXRestClient");
        object->SetActive(false);
        auto* rest = object->AddComponent<OXRestClient>();
        rest->SetCurrentServer(server);
        object->SetActive(true);
        return rest;
    };
    OXRestClient::SetCenterAddress(OXRestClient::SwitchServer::日本测试服,
                                   "http://jp.example/UlmarchCenter/");
    OXRestClient::SetChannelConfigReader([](const std::string& key) {
        return key == "CenterAPI" ? "http://sdk.example/UlmarchCenter//" : "";
    });
    auto* japan = make(OXRestClient::SwitchServer::日本测试服);
    EXPECT_EQ(japan->CenterAPI().Value(), "http://jp.example/UlmarchCenter/");
    EXPECT_EQ(japan->center().APIPath(), "http://jp.example/UlmarchCenter");
    EXPECT_EQ(make(OXRestClient::SwitchServer::SDK指定)->center().APIPath(),
              "http://sdk.example/UlmarchCenter");
    EXPECT_EQ(make(static_cast<OXRestClient::SwitchServer>(42))->CenterAPI().Value(),
              OXRestClient::CenterAddress(OXRestClient::SwitchServer::内网测试服));
    OXRestClient::SetChannelConfigReader(nullptr);
    OXRestClient::SetCenterAddress(OXRestClient::SwitchServer::日本测试服, "");
    platform::Engine::Instance().Reset();
}

TEST(RestRequestLogTest, RepliesAreLoggedWithoutTheirSecrets) {
    CenterAuthMsg reply;
    reply.set_success(true);
    reply.set_token("secret-token");
    reply.mutable_account()->set_passport("local7");
    std::string text = RestRequestLog::ReplyText(reply);
    EXPECT_EQ(text.find("secret-token"), std::string::npos) << text;
    EXPECT_NE(text.find("***"), std::string::npos) << text;
    EXPECT_NE(text.find("local7"), std::string::npos) << text;
    EXPECT_EQ(reply.token(), "secret-token");
}

}  // namespace
}  // namespace Orvex::Net
