// Sign-in side of the local server beyond the centre's authentication: the server list, account
// binding, account moves, the account records, and the game server's character login and creation
// (a new character gets a record built from the construction defaults).
// The login answers "out of date" until the client sends the token of the bundle ConfigPart serves.
// Minimal by design: binding changes no state (the channel SDK is local); a move ticket moves the
// account's first character.
#include <cctype>
#include <random>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/AccountMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/SchemaCodec.h"
#include "devserver/DevServer.h"
#include "devserver/config/ConfigPart.h"
#include "devserver/config/DevServerList.h"
#include "devserver/http/DevEndpoint.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::SchemaCodec;
using Orvex::Message::AccountMoveMsg;
using Orvex::Message::AccountMsg;
using Orvex::Message::CenterAuthMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::LoginCreateMsg;
using Orvex::Message::LoginMsg;

// `ahead` shifts the stamp into the future: MoveOut passes one day to get an expiry, while the
// other callers stamp the present moment.
void SetNow(google::protobuf::Timestamp* stamp, platform::TimeSpan ahead = platform::TimeSpan::Zero()) {
  std::int64_t seconds = 0;
  std::int32_t nanos = 0;
  (platform::DateTime::UtcNow() + ahead).ToTimestamp(seconds, nanos);
  stamp->set_seconds(seconds);
  stamp->set_nanos(nanos);
}

Orvex::Config::ServerList GetList(const DevRequest& request) { return DevServerList::Build(request.Server()); }

// Reads the optional session instead of requiring one, so a caller without a session gets the
// failure message in a normal reply. A missing "uid" reads as empty and is refused.
CenterAuthMsg Bind(const DevRequest& request) {
  CenterAuthMsg reply;
  const auto& session = request.Session();
  if (session && session->Passport == request.TextOr("oldAccount", "") && !request.TextOr("uid", "").empty()) {
    reply.set_success(true);
  } else {
    reply.set_message("账号绑定失败");
  }
  return reply;
}

// Two gates in order: the config token first, then the character's ownership. A client with stale
// tables is therefore told to download before its character id is even looked at.
LoginMsg AuthWithVersion(const DevRequest& request) {
  const DevSession& session = request.RequireSession();
  DevServer& server = request.Server();
  LoginMsg reply;
  SetNow(reply.mutable_servertime());
  const ConfigPart* config = server.Part<ConfigPart>();
  // Without a ConfigPart there is no token to compare, so the check is skipped. A request that
  // omits "config" compares as an empty string. AlwaysOutOfDate takes this branch even when the
  // token matches.
  if (config != nullptr && (server.Options().AlwaysOutOfDate || request.TextOr("config", "") != config->Token())) {
    // In this reply the text fields carry download addresses: message holds the bundle's and
    // imageurl the override's. In a successful reply imageurl is the image folder instead.
    reply.set_version(-1);
    reply.set_message(server.BaseUrl() + ConfigPart::BundlePath);
    reply.set_imageurl(server.BaseUrl() + ConfigPart::OverridePath);
    return reply;
  }
  const auto character = request.State().FindCharacter(static_cast<std::uint32_t>(request.Int("CID")));
  // A missing character and one of another account get the same answer, so the reply does not tell
  // which ids exist.
  if (!character || character->AccountId != session.AccountId) {
    reply.set_message("角色不存在");
    return reply;
  }
  reply.set_success(true);
  reply.set_imageurl(server.BaseUrl() + "/Static/Images/");
  reply.set_serverid(character->ServerId);
  return reply;
}

// A new character's record: the construction defaults, then the values of a minimal new character.
std::string NewCharacterRecord(std::uint32_t id, const LoginCreateMsg& create) {
  Orvex::Data::CharacterData character;
  character.Record().set_id(id);
  character.CreateSimple();
  // Written after CreateSimple, so the requested name stands whatever the defaults put there.
  character.Record().set_name(create.name());
  character.Record().set_gender(create.gender() ? 1 : 0);
  return character.Record().SerializeAsString();
}

// Refusals are returned as a message with success unset; nothing is stored until the name has
// passed its checks.
LoginMsg Create(const DevRequest& request) {
  const DevSession& session = request.RequireSession();
  LoginMsg reply;
  SetNow(reply.mutable_servertime());
  LoginCreateMsg create;
  try {
    // Reading the parameter and parsing it share the try block, so a std::exception from either
    // becomes the same bad-parameter reply.
    create = SchemaCodec::ParseJson<LoginCreateMsg>(request.Text("param"));
  } catch (const std::exception&) {
    reply.set_message("参数错误");
    return reply;
  }
  bool blank = create.name().empty();
  // One whitespace character anywhere refuses the name, so "Ann Lee" fails as an empty name does.
  // The loop variable is unsigned because std::isspace is undefined for negative values, which the
  // bytes of UTF-8 text beyond ASCII would be in a signed char.
  for (unsigned char c : create.name()) blank = blank || std::isspace(c);
  if (blank) {
    reply.set_message("用户名包含非法字符");
    return reply;
  }
  DevState& state = request.State();
  std::uint32_t id = 0;
  // The record contains the id, which is known only once the character's row is added, hence this
  // order. One transaction covers both writes so that the row and its record belong together.
  state.Transaction([&] {
    id = state.AddCharacter(session.AccountId, request.Server().Options().ServerId, create.name());
    state.SetCharacterData(id, NewCharacterRecord(id, create));
  });
  reply.set_success(true);
  // On success the message field carries the new character's id as decimal text.
  reply.set_message(std::to_string(id));
  return reply;
}

// Called by both MoveOut and MoveIn before they touch the table, so a MoveIn that comes before the
// first MoveOut finds an empty table and answers with its normal refusal.
void EnsureMoveTable(DevState& state) {
  state.Execute(
      "CREATE TABLE IF NOT EXISTS account_moves (move_id INTEGER PRIMARY KEY, password TEXT NOT NULL, "
      "valid_until INTEGER NOT NULL)");
}

// Issues a ticket valid for one day: the character's id and a password, which MoveIn expects back
// as "userId" and "passWord".
AccountMoveMsg MoveOut(const DevRequest& request) {
  const DevSession& session = request.RequireSession();
  AccountMoveMsg reply;
  const auto characters = request.State().Characters(session.AccountId);
  if (request.TextOr("passport", "") != session.Passport || characters.empty()) {
    reply.set_param("没有可迁移的角色");
    return reply;
  }
  std::random_device random;
  // The remainder runs from 0 to 899999, so the password always has six digits: 0 gives 100000 and
  // 899999 gives 999999.
  const std::string password = std::to_string(100000 + random() % 900000);
  reply.set_moveid(characters.front().Id);
  reply.set_password(password);
  reply.set_param("Success");
  // Must come before the insert below, which takes valid_until from this stamp's whole seconds.
  SetNow(reply.mutable_validtime(), platform::TimeSpan::FromDays(1));
  EnsureMoveTable(request.State());
  // move_id is the primary key, so asking again for the same character replaces its row and the
  // earlier password stops matching.
  request.State().Execute("INSERT OR REPLACE INTO account_moves VALUES (?, ?, ?)",
                          {std::int64_t{reply.moveid()}, password, reply.validtime().seconds()});
  return reply;
}

CommonMsg MoveIn(const DevRequest& request) {
  const DevSession& session = request.RequireSession();
  CommonMsg reply;
  DevState& state = request.State();
  EnsureMoveTable(state);
  const std::int64_t moveId = request.Int("userId");
  const auto rows = state.Select("SELECT valid_until FROM account_moves WHERE move_id = ? AND password = ?",
                                 {moveId, request.Text("passWord")});
  std::int64_t now = 0;
  std::int32_t nanos = 0;
  platform::DateTime::UtcNow().ToTimestamp(now, nanos);
  // The empty test comes first because rows[0] exists only when a ticket matched. The last second
  // still counts: a ticket valid until 1000 is accepted at 1000 and refused at 1001.
  if (rows.empty() || std::get<std::int64_t>(rows[0][0]) < now) {
    reply.set_message("迁移信息错误");
    return reply;
  }
  // The character's new owner and the ticket's removal go in one transaction, so that a ticket is
  // used up by the move it pays for.
  state.Transaction([&] {
    state.Execute("UPDATE characters SET account_id = ?, server_id = ? WHERE id = ?",
                  {std::int64_t{session.AccountId}, request.Int("serverId"), moveId});
    state.Execute("DELETE FROM account_moves WHERE move_id = ?", {moveId});
  });
  reply.set_success(true);
  return reply;
}

// Groups the account's characters by server. Characters 5 and 9 on server 1 and 7 on server 2 give
// two entries: 1 with 5 and 9, and 2 with 7.
AccountMsg AccountGet(const DevRequest& request) {
  const DevSession& session = request.RequireSession();
  AccountMsg account;
  account.set_id(session.AccountId);
  account.set_passport(session.Passport);
  account.set_channel(session.Channel);
  for (const DevCharacter& c : request.State().Characters(session.AccountId)) {
    AccountMsg::UserDataList* list = nullptr;
    for (auto& e : *account.mutable_characters()) {
      if (e.key() == c.ServerId) list = e.mutable_value();
    }
    // The first character met on a server creates that server's entry; later ones are appended to
    // it.
    if (list == nullptr) {
      auto* e = account.add_characters();
      e->set_key(c.ServerId);
      list = e->mutable_value();
    }
    list->add_characters(c.Id);
  }
  return account;
}

Orvex::Message::MonthCardInfo MonthCardInfo(const DevRequest&) { return {}; }

}  // namespace

// The handlers above have internal linkage, so these registrations are what makes them reachable
// from outside.
DEVSERVER_ENDPOINT(Center, "ServerListConfig", "GetList", Orvex::Config::ServerList, GetList);
DEVSERVER_ENDPOINT(Center, "ChannelBase", "Bind", CenterAuthMsg, Bind);
DEVSERVER_ENDPOINT(Center, "AccountMove", "MoveOut", AccountMoveMsg, MoveOut);
DEVSERVER_ENDPOINT(Center, "AccountMove", "MoveIn", CommonMsg, MoveIn);
DEVSERVER_ENDPOINT(Game, "Login", "AuthWithVersion", LoginMsg, AuthWithVersion);
DEVSERVER_ENDPOINT(Game, "Login", "Create", LoginMsg, Create);
DEVSERVER_ENDPOINT(Game, "Account", "Get", AccountMsg, AccountGet);
DEVSERVER_ENDPOINT(Game, "Account", "GetAccountMonthCardInfo", Orvex::Message::MonthCardInfo, MonthCardInfo);

}  // namespace devserver
