// The friends area's requests over the request client: summaries of other players (cached for the
// whole run), greetings, the follow, block and profile changes of "/Friend/Get" and battle models of
// other players. Each is sent once, without error callback; its reply goes into the friend records,
// the summary cache of this server's players and the player's state before the callback, which may
// be empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::Message {
class CommonMsg;
class CommonMsgWithParam;
class SeveralPlayerMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class ItemProto;
class SimpleUserData;
class UserData;
}  // namespace Orvex::Data
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Friends {

using PlayersCallback = std::function<void(const Message::SeveralPlayerMsg&)>;
using ModelCallback = std::function<void(const std::shared_ptr<Data::UserData>&)>;

// "type" 0 for the relation pages, 10 for the interactions; every summary cached.
void GetAllFriendDataSimple(Net::OXRestClient& rest, std::uint32_t type, PlayersCallback callback);
void GetAllFriendData(Net::OXRestClient& rest, std::uint32_t type, PlayersCallback callback,
                      bool isInteractive);
void GetAllFansDataSimple(Net::OXRestClient& rest, std::int32_t start, PlayersCallback callback);
// The summary cached under `otherid`; the callback gets the first one, or null.
void GetOnePlayerSimpleData(Net::OXRestClient& rest, std::uint32_t otherid,
                            std::function<void(const Data::SimpleUserData*)> callback);
// Not interactive; a transport failure ends silently.
void GetSuggestedFriends(Net::OXRestClient& rest, PlayersCallback callback);
// The first summary cached under `id`; the callback gets the reply, an empty one too.
void SearchID(Net::OXRestClient& rest, std::uint32_t id, PlayersCallback callback);
// An accepted greeting adds the 6 friend coins (the item handed over; empty when refused).
void Greet(
    Net::OXRestClient& rest, std::uint32_t id,
    std::function<void(const Message::CommonMsgWithParam&, const Data::ItemProto&)> callback);
// Act 4 follow ("1") or unfollow, 6 block or unblock ("0"), 7 rename, 8 portrait, 9 mood: the
// act's floating text, and on success the change in the records. The callback hears every reply.
void Get(Net::OXRestClient& rest, std::uint32_t id, std::uint32_t act, const std::string& param,
         std::function<void(const Message::CommonMsg&)> callback);
// A separate model of another player from its summary.
void GetBattleData(Net::OXRestClient& rest, std::uint32_t id, ModelCallback callback);
// One model per summary in order, then `finalCallback`; no ids: nothing sent, `finalCallback`.
void GetSeveralBattleData(Net::OXRestClient& rest, const std::vector<std::uint32_t>& ids,
                          ModelCallback callback, std::function<void()> finalCallback);

}  // namespace Orvex::Friends
