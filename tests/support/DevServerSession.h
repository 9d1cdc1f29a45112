// A signed-in client of an in-process local server for tests: form POSTs carrying the token, a fresh
// rpcId and the integrity value, and the guest sign-in with a new character.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "Messages/LoginMsg.Proto.pb.h"
#include "data/core/SchemaCodec.h"
#include "devserver/DevServer.h"
#include "net/Integrity.h"
#include "platform/sdk/GuestCredentials.h"

namespace Orvex::TestSupport {

class DevServerSession {
 public:
  explicit DevServerSession(devserver::DevServer& server) : server_(server) {}

  // The body of the answer to a form POST; a status other than 200 fails the test.
  std::string Post(const std::string& path, const httplib::Params& fields) {
    const std::string body = httplib::detail::params_to_query_str(fields);
    httplib::Client client("127.0.0.1", server_.HttpPort());
    httplib::Headers headers{{"Token", token}, {"rpcId", std::to_string(++rpcId_)},
                             {"v", Net::Integrity::ComputeText(body, token)}};
    auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
    EXPECT_TRUE(result && result->status == 200) << path << ": " << (result ? result->body : "no answer");
    return result ? result->body : "{}";
  }

  // Signs in as the local channel's guest uid and creates a character; its id, 0 on failure.
  std::uint32_t SignInWithNewCharacter(const std::string& uid, const std::string& name) {
    const auto auth = Data::SchemaCodec::ParseJson<Message::CenterAuthMsg>(Post("/UlmarchCenter/ChannelBase/Auth2",
        {{"uid", uid}, {"token", platform::sdk::GuestCredentials::Token(platform::sdk::GuestCredentials::DefaultKey, uid)},
         {"channelId", "1"}, {"channelName", "local"}, {"deviceid", "d"}, {"prefix", "local"}}));
    if (!auth.success()) return 0;
    token = auth.token();
    const auto created = Data::SchemaCodec::ParseJson<Message::LoginMsg>(Post("/UlmarchGame/Login/Create",
        {{"deviceid", "d"}, {"channel", "local"}, {"param", R"({"Name":")" + name + R"(","Gender":true})"}}));
    return created.success() ? static_cast<std::uint32_t>(std::stoul(created.message())) : 0;
  }

  std::string token;

 private:
  devserver::DevServer& server_;
  int rpcId_ = 0;
};

}  // namespace Orvex::TestSupport
