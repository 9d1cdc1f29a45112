// A test's session with an in-process local server: signed protocol posts under the session's token,
// frames of the engine until a condition holds, and the server's sample bundle as the table source.
#pragma once

#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "Messages/LoginMsg.Proto.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/core/MapEntries.h"
#include "data/core/SchemaCodec.h"
#include "devserver/DevServer.h"
#include "devserver/config/ConfigBundleBuilder.h"
#include "net/Integrity.h"
#include "net/OXTCPManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/sdk/GuestCredentials.h"

namespace Orvex::TestSupport {

struct LocalServerSession {
  explicit LocalServerSession(devserver::DevServer& s) : server(s) {}

  devserver::DevServer& server;
  std::string token;
  int rpcId = 0;

  // The reply body of a signed POST (the 200 answer is expected).
  std::string PostText(const std::string& path, const httplib::Params& fields) {
    const Answer answer = Send(path, fields);
    EXPECT_EQ(answer.Status, 200) << path << ": " << answer.Body;
    return answer.Status == 200 ? answer.Body : "{}";
  }
  // The HTTP status of a signed POST (0 without an answer).
  int Status(const std::string& path, const httplib::Params& fields) { return Send(path, fields).Status; }
  template <class Reply>
  Reply Post(const std::string& path, const httplib::Params& fields) {
    return Data::SchemaCodec::ParseJson<Reply>(PostText(path, fields));
  }

  // Frames of the engine until cond holds, a bounded number of them (the socket works on its threads).
  template <class Cond>
  static bool StepUntil(Cond cond) {
    for (int frame = 0; frame < 2'000'000 && !cond(); ++frame) {
      platform::Engine::Instance().Step(0.0f);
      std::this_thread::yield();
    }
    return cond();
  }

  // Signs the local channel's guest uid in at the account centre and creates a character from the
  // creation form param; the session takes the token. Answers the creation reply.
  Message::LoginMsg SignInAndCreate(const std::string& uid, const std::string& param) {
    const auto auth = Post<Message::CenterAuthMsg>(
        "/UlmarchCenter/ChannelBase/Auth2",
        {{"uid", uid},
         {"token", platform::sdk::GuestCredentials::Token(platform::sdk::GuestCredentials::DefaultKey, uid)},
         {"channelId", "1"}, {"channelName", "local"}, {"deviceid", "d"}, {"prefix", "local"}});
    EXPECT_TRUE(auth.success());
    token = auth.token();
    return Post<Message::LoginMsg>("/UlmarchGame/Login/Create", {{"deviceid", "d"}, {"channel", "local"}, {"param", param}});
  }

  // A socket manager logged in with the session's token (null when the login did not complete).
  Net::OXTCPManager* ConnectSocket(platform::rx::CompositeDisposable& subscriptions) const {
    auto* manager = platform::GameObject::Create("TCP")->AddComponent<Net::OXTCPManager>();
    manager->Init("127.0.0.1", server.SocketPort(), "127.0.0.1");
    Net::OXTCPManager::Token = token;
    bool authenticated = false;
    manager->OneTimeAuthenticatedObservable().Subscribe([&](bool) { authenticated = true; }).AddTo(subscriptions);
    manager->StartClient();
    return StepUntil([&] { return authenticated; }) ? manager : nullptr;
  }

  struct Answer {
    int Status = 0;  // 0: no answer
    std::string Body = "no answer";
  };
  Answer Send(const std::string& path, const httplib::Params& fields) {
    const std::string body = httplib::detail::params_to_query_str(fields);
    httplib::Client client("127.0.0.1", server.HttpPort());
    httplib::Headers headers{{"Token", token}, {"rpcId", std::to_string(++rpcId)},
                             {"v", Orvex::Net::Integrity::ComputeText(body, token)}};
    auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
    if (!result) return {};
    return {result->status, result->body};
  }

  // Makes the tables read the server's sample bundle (reload the ones a test uses).
  void ReadTablesFromBundle() const {
    const auto bundle = devserver::ConfigBundleBuilder::BuildConfigBundle(server.Options().DataDir);
    Config::ConfigReader::SetReadFunc([bundle](const std::string& table) -> std::optional<std::string> {
      const auto* entry = Data::MapEntries::Find(bundle.configs(), table);
      if (entry == nullptr) return std::nullopt;
      return entry->value();
    });
  }
};

// A fixture with a running local server on a fresh engine and a session with it; the socket
// manager's token is cleared after.
class LocalServerTest : public ::testing::Test {
 protected:
  explicit LocalServerTest(devserver::DevServerOptions options = {}) : server(std::move(options)) {}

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
    return session.Post<Reply>(path, fields);
  }
  template <class Cond>
  static bool StepUntil(Cond cond) {
    return LocalServerSession::StepUntil(cond);
  }

  devserver::DevServer server;
  LocalServerSession session{server};
  platform::rx::CompositeDisposable subscriptions;
  std::string& token = session.token;
};

}  // namespace Orvex::TestSupport
