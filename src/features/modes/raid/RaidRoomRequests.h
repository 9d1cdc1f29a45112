// The group raid rooms' requests over the game socket. Each sends one request and applies its reply
// to the player's room (UserData.GroupRoom) by the room rules, which announce before the callback
// runs; a null reply is one without a body. A call that failed on the socket is logged, led by its
// command, and answers as each line says ("no callback": nothing runs).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "net/SocketReplies.h"

namespace Orvex::Message {
class CommonMsg;
class GroupRaidRewardMsg;
class GroupRoomInfo;
class GroupRoomInfoMsg;
class RepeatedIdMsg;
class SeveralGroupRoomInfoMsg;
}  // namespace Orvex::Message
namespace Orvex::DataStructs {
class MultiPlayerBattleInfo;
}  // namespace Orvex::DataStructs
namespace Orvex::Net {
class OXTCPManager;
}  // namespace Orvex::Net

namespace Orvex::Raid {

// 40: the room the server holds for the player becomes the room (none clears it), unannounced;
// failed: (false, null).
void CheckRoom(Net::OXTCPManager& socket, Net::SocketAnswer<Message::GroupRoomInfo> callback = {});
// 41: a reply's room becomes the room; (true, reply) whatever Success says; failed: (false, null).
void JoinRoom(Net::OXTCPManager& socket, std::uint32_t roomId, std::uint32_t battleConfigId,
              Net::SocketAnswer<Message::GroupRoomInfoMsg> callback);
// 42: the room is forgotten whatever the reply says; failed: the shared failed CommonMsg.
void LeaveRoom(Net::OXTCPManager& socket, Net::SocketReply<Message::CommonMsg> callback = {});
// 43 and 44: the reply only (the room follows the pushes); failed: the shared failed CommonMsg.
void KickFromRoom(Net::OXTCPManager& socket, std::uint32_t targetId,
                  Net::SocketReply<Message::CommonMsg> callback = {});
// 52: the captain's report of a boss beaten; a refusal is logged; then the callback hears every
// reply; failed: a reply with Success false. ReportRoomWin is the report of the last boss, whose
// refusal also shows the server's text in a dialog the player closes: the raid is not won.
void ReportRoomBattle(Net::OXTCPManager& socket,
                      const DataStructs::MultiPlayerBattleInfo& battleInfo,
                      Net::SocketReply<Message::CommonMsg> callback = {});
void ReportRoomWin(Net::OXTCPManager& socket, const DataStructs::MultiPlayerBattleInfo& battleInfo,
                   Net::SocketReply<Message::CommonMsg> callback = {});
// 45: the new room; an empty reply shows text 10274 and calls nothing; failed: (false, null).
void CreateRoom(Net::OXTCPManager& socket, std::uint32_t battleConfigId, std::int32_t mapId,
                Net::SocketAnswer<Message::GroupRoomInfo> callback = {});
// 46: on Success the item totals are set and the gains shown; the room is forgotten after any
// reply; failed: a reply with Success false.
void ClaimRoomReward(Net::OXTCPManager& socket,
                     Net::SocketReply<Message::GroupRaidRewardMsg> callback = {});
// 47: the reply; failed: text 10273, no callback.
void InviteToRoom(Net::OXTCPManager& socket, std::uint32_t targetId,
                  Net::SocketReply<Message::GroupRoomInfoMsg> callback = {});
// 48: on Success the room's AutoAdd becomes autoAdd, then the callback; a refusal is logged;
// failed: no callback.
void SetRoomAutoAdd(Net::OXTCPManager& socket, bool autoAdd, std::function<void()> callback = {});
// 49 (joinable rooms) and 56 (all rooms): the reply; failed: no callback.
void GetJoinableRooms(Net::OXTCPManager& socket,
                      Net::SocketReply<Message::SeveralGroupRoomInfoMsg> callback = {});
void GetAllRooms(Net::OXTCPManager& socket,
                 Net::SocketReply<Message::SeveralGroupRoomInfoMsg> callback = {});
// 50 with the room's id (0 without one): on Success the callback; a refusal is logged and
// shown on the bar; failed: no callback.
void StartRoom(Net::OXTCPManager& socket, Net::SocketReply<Message::CommonMsg> callback = {});
// 51 with the room's id (0 without one): a refusal is logged; then the callback;
// failed: no callback.
void FailRoom(Net::OXTCPManager& socket, Net::SocketReply<Message::CommonMsg> callback = {});
// 54: one room by id, the player's room untouched; failed: no callback.
void GetRoomById(Net::OXTCPManager& socket, std::uint32_t id,
                 Net::SocketReply<Message::GroupRoomInfo> callback = {});
// 55: the invited ids (widened to 64 bits, in order); the reply lists whom to tell by chat;
// failed: no callback.
void InviteFriendsToRoom(Net::OXTCPManager& socket, const std::vector<std::uint32_t>& ids,
                         Net::SocketReply<Message::RepeatedIdMsg> callback = {});

}  // namespace Orvex::Raid
