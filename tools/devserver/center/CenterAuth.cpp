// Account-centre sign-in: channel authentication and static (device) accounts. Both answer the
// centre's auth reply with a fresh session token, the game server's API path, the account with its
// characters per server and the server list of this one local game server.
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"

namespace devserver {

namespace {

nlohmann::json ServerListJson(const DevServer& server) {
  const auto& options = server.Options();
  nlohmann::json item = {
      {"Name", options.ServerName}, {"Status", "LOW"},        {"RPC", server.ApiUrl()},
      {"TCP", "127.0.0.1"},         {"IP", "127.0.0.1"},      {"PORT", server.SocketPort()},
      {"ID", options.ServerId},     {"ServerVersion", options.ServerVersion}, {"tag", ""},
  };
  return {{"Contents", {{std::to_string(options.ServerId), item}}}};
}

DevReply AuthReply(const DevRequest& request, const std::string& passport, const std::string& channel) {
  DevState& state = request.State();
  std::uint32_t accountId = state.FindOrCreateAccount(passport, channel);
  std::string token = state.IssueToken(accountId);
  nlohmann::json characters = nlohmann::json::object();
  for (const auto& character : state.Characters(accountId)) {
    characters[std::to_string(character.ServerId)]["Characters"].push_back(character.Id);
  }
  DevServer& server = request.Server();
  nlohmann::json reply = {
      {"Success", true},
      {"RPC", server.ApiUrl()},
      {"Token", token},
      {"Account", {{"ID", accountId}, {"Passport", passport}, {"Channel", channel}, {"Characters", characters}}},
      {"ServerList", ServerListJson(server)},
  };
  DevReply answer = DevReply::Text(reply.dump());
  answer.ContentType = "application/json; charset=utf-8";
  return answer;
}

DevReply Refused(const std::string& message) {
  DevReply answer = DevReply::Text(nlohmann::json{{"Success", false}, {"Message", message}}.dump());
  answer.ContentType = "application/json; charset=utf-8";
  return answer;
}

// The channel SDK's own token cannot be checked here: the local channel SDK is trusted.
DevReply Auth2(const DevRequest& request) {
  const std::string uid = request.TextOr("uid", "");
  const std::string channel = request.TextOr("channelName", "");
  if (uid.empty() || channel.empty()) return Refused("uid and channelName are required");
  return AuthReply(request, channel + uid, channel);
}

DevReply AuthStatic(const DevRequest& request) {
  const std::string passport = request.TextOr("passport", "");
  if (passport.empty()) return Refused("passport is required");
  return AuthReply(request, "Kelmar" + passport, "Kelmar");
}

}  // namespace

DEVSERVER_ENDPOINT(Center, "ChannelBase", "Auth2", DevReply, Auth2);
DEVSERVER_ENDPOINT(Center, "Kelmar", "AuthStatic", DevReply, AuthStatic);

}  // namespace devserver
