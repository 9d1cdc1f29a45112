// A test's session with an in-process local server: signed protocol posts under the session's token,
// frames of the engine until a condition holds, and the server's sample bundle as the table source.
#pragma once

#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "data/config_pipeline/ConfigReader.h"
#include "data/core/MapEntries.h"
#include "data/core/SchemaCodec.h"
#include "devserver/DevServer.h"
#include "devserver/config/ConfigBundleBuilder.h"
#include "net/Integrity.h"
#include "platform/engine/Engine.h"

namespace Orvex::TestSupport {

struct LocalServerSession {
  explicit LocalServerSession(devserver::DevServer& s) : server(s) {}

  devserver::DevServer& server;
  std::string token;
  int rpcId = 0;

  // The reply body of a signed POST (the 200 answer is expected).
  std::string PostText(const std::string& path, const httplib::Params& fields) {
    const std::string body = httplib::detail::params_to_query_str(fields);
    httplib::Client client("127.0.0.1", server.HttpPort());
    httplib::Headers headers{{"Token", token}, {"rpcId", std::to_string(++rpcId)},
                             {"v", Orvex::Net::Integrity::ComputeText(body, token)}};
    auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
    EXPECT_TRUE(result && result->status == 200) << path << ": " << (result ? result->body : "no answer");
    return result ? result->body : "{}";
  }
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

}  // namespace Orvex::TestSupport
