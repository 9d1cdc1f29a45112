// What tests against a running local server repeat: a signed form POST (headers "Token", "rpcId" and
// the integrity "v", the reply read by the schema rules) and frames of the engine until a condition
// holds, a bounded number of them (the socket works on its own threads).
#pragma once

#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "Messages/LoginMsg.Proto.pb.h"
#include "devserver/DevServer.h"
#include "net/Integrity.h"
#include "net/OXTCPManager.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/sdk/GuestCredentials.h"

namespace Orvex::TestSupport {

class LocalServerCalls {
public:
    explicit LocalServerCalls(const devserver::DevServer& server) : _server(&server) {}
    // Rpc ids from `firstRpcId` + 1 on: a test that posts beside a running client keeps its ids
    // apart from the client's, or the server reads a post of the same body as a resend. The header
    // is 16 bits: an id past it is refused as malformed, whatever the post says.
    LocalServerCalls(const devserver::DevServer& server, int firstRpcId)
        : _server(&server), _rpcId(firstRpcId) {
        if (firstRpcId < 0 || firstRpcId > 60000)
            throw std::invalid_argument("rpc ids run past 16 bits from " +
                                        std::to_string(firstRpcId));
    }

    // A server in another process, by its HTTP port.
    static LocalServerCalls AtPort(int httpPort) {
        LocalServerCalls calls;
        calls._port = httpPort;
        return calls;
    }

    std::string token;  // the session's, once signed in

    template <class Reply>
    Reply Post(const std::string& path, const httplib::Params& fields) {
        const Answer answer = Send(path, fields);
        EXPECT_EQ(answer.Status, 200) << path << ": " << answer.Body;
        return Data::SchemaCodec::ParseJson<Reply>(answer.Status == 200 ? answer.Body : "{}");
    }
    // The reply's body as the server sent it ("{}" unless the status is 200).
    std::string PostText(const std::string& path, const httplib::Params& fields) {
        const Answer answer = Send(path, fields);
        EXPECT_EQ(answer.Status, 200) << path << ": " << answer.Body;
        return answer.Status == 200 ? answer.Body : "{}";
    }
    // The HTTP status of a signed post (0 without an answer).
    int Status(const std::string& path, const httplib::Params& fields) {
        return Send(path, fields).Status;
    }

    // Signs in as the local channel's guest `uid`, no character made; the calls take the session's
    // token. False when the sign-in failed.
    bool SignIn(const std::string& uid) {
        const auto auth = Post<Message::CenterAuthMsg>(
            "/UlmarchCenter/ChannelBase/Auth2",
            {{"uid", uid},
             {"token", platform::sdk::GuestCredentials::Token(
                           platform::sdk::GuestCredentials::DefaultKey, uid)},
             {"channelId", "1"},
             {"channelName", "local"},
             {"deviceid", "d"},
             {"prefix", "local"}});
        if (!auth.success())
            return false;
        token = auth.token();
        return true;
    }

    // Signs in as the local channel's guest `uid` and creates a character named `name`; the calls
    // take the session's token. The character's id, 0 when either step failed.
    std::uint32_t SignInWithNewCharacter(const std::string& uid, const std::string& name) {
        if (!SignIn(uid))
            return 0;
        const auto created =
            Post<Message::LoginMsg>("/UlmarchGame/Login/Create",
                                    {{"deviceid", "d"},
                                     {"channel", "local"},
                                     {"param", R"({"Name":")" + name + R"(","Gender":true})"}});
        return created.success() ? static_cast<std::uint32_t>(std::stoul(created.message())) : 0;
    }

    template <class Cond>
    static bool StepUntil(Cond cond) {
        for (int frame = 0; frame < 2'000'000 && !cond(); ++frame) {
            platform::Engine::Instance().Step(0.0f);
            std::this_thread::yield();
        }
        return cond();
    }

private:
    LocalServerCalls() = default;

    struct Answer {
        int Status = 0;  // 0: no answer
        std::string Body = "no answer";
    };
    // The library's result object stays inside this call: its layout is the shared library's.
    Answer Send(const std::string& path, const httplib::Params& fields) {
        const std::string body = httplib::detail::params_to_query_str(fields);
        httplib::Client client("127.0.0.1", _port != 0 ? _port : _server->HttpPort());
        httplib::Headers headers{{"Token", token},
                                 {"rpcId", std::to_string(++_rpcId)},
                                 {"v", Orvex::Net::Integrity::ComputeText(body, token)}};
        auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
        if (!result)
            return {};
        return {result->status, result->body};
    }

    const devserver::DevServer* _server = nullptr;
    int _port = 0;  // when set, in place of the server's
    int _rpcId = 0;
};

// A fixture with a running local server on a fresh engine; the socket manager's token is cleared after.
class LocalServerTest : public ::testing::Test {
protected:
    explicit LocalServerTest(devserver::DevServerOptions options = {})
        : server(std::move(options)) {}

    void SetUp() override {
        platform::Engine::Instance().Reset();
        server.Start();
    }
    void TearDown() override {
        subscriptions.Dispose();
        platform::Engine::Instance().Reset();
        server.Stop();
        Net::OXTCPManager::Token.clear();
    }

    template <class Reply>
    Reply Post(const std::string& path, const httplib::Params& fields) {
        calls.token = token;
        return calls.Post<Reply>(path, fields);
    }
    // Signs in as the local channel's guest `uid`, no character made; the calls take the session's
    // token. False when the sign-in failed.
    bool SignIn(const std::string& uid) {
        const auto auth = Post<Message::CenterAuthMsg>(
            "/UlmarchCenter/ChannelBase/Auth2",
            {{"uid", uid},
             {"token", platform::sdk::GuestCredentials::Token(
                           platform::sdk::GuestCredentials::DefaultKey, uid)},
             {"channelId", "1"},
             {"channelName", "local"},
             {"deviceid", "d"},
             {"prefix", "local"}});
        if (!auth.success())
            return false;
        token = auth.token();
        return true;
    }

    // Signs in as the local channel's guest `uid` and creates a character named `name`; the calls
    // take the session's token. The character's id, 0 when either step failed.
    std::uint32_t SignInWithNewCharacter(const std::string& uid, const std::string& name) {
        if (!SignIn(uid))
            return 0;
        const auto created =
            Post<Message::LoginMsg>("/UlmarchGame/Login/Create",
                                    {{"deviceid", "d"},
                                     {"channel", "local"},
                                     {"param", R"({"Name":")" + name + R"(","Gender":true})"}});
        return created.success() ? static_cast<std::uint32_t>(std::stoul(created.message())) : 0;
    }

    template <class Cond>
    static bool StepUntil(Cond cond) {
        return LocalServerCalls::StepUntil(cond);
    }

    devserver::DevServer server;
    LocalServerCalls calls{server};
    platform::rx::CompositeDisposable subscriptions;
    std::string token;
};

}  // namespace Orvex::TestSupport
