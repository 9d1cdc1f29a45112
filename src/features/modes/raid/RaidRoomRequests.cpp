// The group raid rooms' requests over the game socket: one request each, its reply applied to the
// player's room by the room rules (which announce before any callback runs).
#include "features/modes/raid/RaidRoomRequests.h"

#include <memory>
#include <string>
#include <utility>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "features/modes/raid/RaidRoom.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "net/SocketReplyPolicy.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Raid {
namespace {

namespace Msg = Orvex::Message;

using Msg::CommonMsg;
using Msg::GroupRoomActionMsg;
using Msg::GroupRoomInfo;
using Msg::GroupRoomInfoMsg;
using Net::Answer;
using Net::AnswerFailed;
using Net::OXTCPManager;
using Net::RPCCmd;
using Net::SocketAnswer;
using Net::SocketReply;
using Net::Unanswered;
using SeveralRooms = Msg::SeveralGroupRoomInfoMsg;

constexpr std::int32_t kInviteFailedText = 10273;
constexpr std::int32_t kNotCreatedText = 10274;
constexpr std::int32_t kRewardTitle = 10184;  // the title of the store's other gain pop-ups

Data::GroupRoomRules& Rules() {
    return RaidRoom::Instance().Rules();
}

// One message shape serves several commands, and a field the command does not use is sent as 0.
// Mind the order: the map comes before the battle config here but after it in CreateRoom's
// parameters, so CreateRoom with config 3 and map 7 becomes Action(0, 0, 7, 3).
std::shared_ptr<const GroupRoomActionMsg> Action(std::uint32_t roomId, std::uint32_t targetId,
                                                 std::int32_t mapId, std::uint32_t battleConfigId) {
    auto action = std::make_shared<GroupRoomActionMsg>();
    action->set_roomid(roomId);
    action->set_targetid(targetId);
    action->set_mapid(mapId);
    action->set_battleconfigid(battleConfigId);
    return action;
}

void LogError(const std::string& text) {
    Flint::FlintLog::LogError(text, Flint::FlintLogType::RPC);
}

}  // namespace

void CheckRoom(OXTCPManager& socket, SocketAnswer<GroupRoomInfo> callback) {
    socket.Call<GroupRoomInfo>(
        RPCCmd::GroupRaidCheck, nullptr,
        [callback](const std::shared_ptr<GroupRoomInfo>& reply) {
            // The rules accept a null reply, which clears the room. The callback then hears (true,
            // null), so its first argument says that the call was answered, not that a room
            // exists.
            Rules().ApplyCheck(reply.get());
            if (callback)
                callback(true, reply);
        },
        Unanswered(callback));
}

void JoinRoom(OXTCPManager& socket, std::uint32_t roomId, std::uint32_t battleConfigId,
              SocketAnswer<GroupRoomInfoMsg> callback) {
    socket.Call<GroupRoomInfoMsg>(
        RPCCmd::GroupRaidJoin, Action(roomId, 0, 0, battleConfigId),
        [callback](const std::shared_ptr<GroupRoomInfoMsg>& reply) {
            // Applied before the callback, so a callback that reads RaidRoom finds the state after
            // the join. The true it receives only means an answer came; whether the player got in
            // must be read from the reply.
            Rules().ApplyJoin(reply.get());
            if (callback)
                callback(true, reply);
        },
        Unanswered(callback));
}

void LeaveRoom(OXTCPManager& socket, SocketReply<CommonMsg> callback) {
    socket.Call<CommonMsg>(
        RPCCmd::GroupRaidLeave, nullptr,
        [callback](const std::shared_ptr<CommonMsg>& reply) {
            // By the time the callback runs the room is gone and RoomId() gives 0, so a callback
            // that needs the old id must have saved it before the call. When the call fails on the
            // socket this line is not reached and the room stays.
            Rules().ApplyLeave(reply.get());
            Answer<CommonMsg>(callback, reply);
        },
        AnswerFailed(callback));
}

// Nothing is removed from the local room here, not even after a successful reply. The kicked
// player disappears from the view when the rules report the departure, so a caller should not
// expect the list to be shorter inside the callback.
void KickFromRoom(OXTCPManager& socket, std::uint32_t targetId, SocketReply<CommonMsg> callback) {
    socket.Call<CommonMsg>(
        RPCCmd::GroupRaidKick, Action(0, targetId, 0, 0),
        [callback](const std::shared_ptr<CommonMsg>& reply) { Answer<CommonMsg>(callback, reply); },
        AnswerFailed(callback));
}

namespace {

// Shared by both battle reports, which differ only in whether a refusal opens a dialog. The
// callback hangs on the settled reply and not on success, so it hears refusals too and must check
// the reply's success itself.
void Report(OXTCPManager& socket, const DataStructs::MultiPlayerBattleInfo& battleInfo,
            bool refusalInDialog, SocketReply<CommonMsg> callback) {
    // The socket encodes after this returns: it gets a copy of its own.
    Net::CallWith<CommonMsg>(socket, RPCCmd::GroupRaidReport,
                             std::make_shared<DataStructs::MultiPlayerBattleInfo>(battleInfo),
                             {.ShowsRefusal = refusalInDialog,
                              .ShownIn = Net::RefusalShown::InDialog,
                              .Settled = [callback](const CommonMsg& reply) {
                                  // The reply comes in as a reference, while the callback takes a
                                  // shared pointer; the copy lets the callback keep it after this
                                  // handler has returned.
                                  Answer<CommonMsg>(callback,
                                                    std::make_shared<const CommonMsg>(reply));
                              }});
}

}  // namespace

void ReportRoomBattle(OXTCPManager& socket, const DataStructs::MultiPlayerBattleInfo& battleInfo,
                      SocketReply<CommonMsg> callback) {
    // The raid goes on after this boss, so a refusal must not interrupt the players with a dialog.
    Report(socket, battleInfo, false, std::move(callback));
}

void ReportRoomWin(OXTCPManager& socket, const DataStructs::MultiPlayerBattleInfo& battleInfo,
                   SocketReply<CommonMsg> callback) {
    Report(socket, battleInfo, true, std::move(callback));
}

void CreateRoom(OXTCPManager& socket, std::uint32_t battleConfigId, std::int32_t mapId,
                SocketAnswer<GroupRoomInfo> callback) {
    socket.Call<GroupRoomInfo>(
        RPCCmd::GroupRaidCreate, Action(0, 0, mapId, battleConfigId),
        [callback](const std::shared_ptr<GroupRoomInfo>& reply) {
            // Leaving early here ties the callback's true to a room that was really applied,
            // unlike CheckRoom, where true may come with null. The player sees the floating text
            // instead, and the caller is not told.
            if (!Rules().ApplyCreate(reply.get())) {
                UI::KZExtensions::PopFloatingBar(
                    UI::TranslationManager::GetTransResultById(kNotCreatedText));
                return;
            }
            if (callback)
                callback(true, reply);
        },
        Unanswered(callback));
}

void ClaimRoomReward(OXTCPManager& socket, SocketReply<Msg::GroupRaidRewardMsg> callback) {
    socket.Call<Msg::GroupRaidRewardMsg>(
        RPCCmd::GroupRaidReward, nullptr,
        [callback](const std::shared_ptr<Msg::GroupRaidRewardMsg>& reply) {
            // The totals set, the gains (new total minus the count held before) shown.
            std::vector<std::pair<std::uint32_t, std::int64_t>> shown;
            // The server sends totals, and the rules return the differences: 50 held and a total
            // of 80 give a gain of 30, which is shown. A total still at 50 gives 0 and is left
            // out, so the pop-up lists only what the player really received.
            for (const Data::ItemProto& gain : Rules().ApplyReward(reply.get())) {
                if (gain.count() > 0)
                    shown.emplace_back(gain.id(), gain.count());
            }
            // Without this test a refused claim, or one that brought nothing new, would open an
            // empty pop-up.
            if (!shown.empty())
                Data::StateTargets::Current().PopReward(shown, kRewardTitle);
            Answer<Msg::GroupRaidRewardMsg>(callback, reply);
        },
        [callback](std::exception_ptr) {
            // The caller gets a reply of the expected type marked as unsuccessful, so it can
            // handle a lost call like a refusal. The rules are not called, so the room stays as it
            // was, whereas a reply that did arrive ends it.
            auto failed = std::make_shared<Msg::GroupRaidRewardMsg>();
            failed->set_success(false);
            Answer<Msg::GroupRaidRewardMsg>(callback, failed);
        });
}

void InviteToRoom(OXTCPManager& socket, std::uint32_t targetId,
                  SocketReply<GroupRoomInfoMsg> callback) {
    socket.Call<GroupRoomInfoMsg>(
        RPCCmd::GroupRaidInvite, Action(0, targetId, 0, 0),
        [callback](const std::shared_ptr<GroupRoomInfoMsg>& reply) {
            // JoinRoom applies a reply of this same type, but here it goes to the caller
            // unapplied: inviting somebody does not change the player's own room.
            Answer<GroupRoomInfoMsg>(callback, reply);
        },
        [](std::exception_ptr) {
            UI::KZExtensions::PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kInviteFailedText));
        });
}

void SetRoomAutoAdd(OXTCPManager& socket, bool autoAdd, std::function<void()> callback) {
    auto wanted = std::make_shared<CommonMsg>();
    // The request borrows the success field to carry the wanted setting, so false here means
    // "switch it off" and not that something failed.
    wanted->set_success(autoAdd);
    socket.Call<CommonMsg>(RPCCmd::GroupRaidSetAutoAdd, std::move(wanted),
                           [autoAdd, callback](const std::shared_ptr<CommonMsg>& reply) {
                               // The order of the two tests matters: with `callback` first, a call
                               // without a callback would skip the rules and the room would keep
                               // its old setting. The wanted value is captured because the reply's
                               // success only tells whether the change was accepted.
                               if (Rules().ApplySetAutoAdd(autoAdd, reply.get()) && callback)
                                   callback();
                           });
}

void GetJoinableRooms(OXTCPManager& socket, SocketReply<SeveralRooms> callback) {
    // The rooms in the reply are offers to choose from, so they go straight to the caller and the
    // rules do not see them.
    socket.Call<SeveralRooms>(RPCCmd::GroupRaidGet, nullptr,
                              [callback](const std::shared_ptr<SeveralRooms>& reply) {
                                  Answer<SeveralRooms>(callback, reply);
                              });
}

void GetAllRooms(OXTCPManager& socket, SocketReply<SeveralRooms> callback) {
    socket.Call<SeveralRooms>(RPCCmd::GroupRaidGetAll, nullptr,
                              [callback](const std::shared_ptr<SeveralRooms>& reply) {
                                  Answer<SeveralRooms>(callback, reply);
                              });
}

void StartRoom(OXTCPManager& socket, SocketReply<CommonMsg> callback) {
    Net::CallWith<CommonMsg>(
        socket, RPCCmd::GroupRaidStart, Action(RaidRoom::Instance().RoomId(), 0, 0, 0),
        {.Succeeded =
             [callback](const CommonMsg& reply) {
                 Answer<CommonMsg>(callback, std::make_shared<const CommonMsg>(reply));
             },
         .ShowsRefusal = true});
}

void FailRoom(OXTCPManager& socket, SocketReply<CommonMsg> callback) {
    socket.Call<CommonMsg>(RPCCmd::GroupRaidFail, Action(RaidRoom::Instance().RoomId(), 0, 0, 0),
                           [callback](const std::shared_ptr<CommonMsg>& reply) {
                               // A reply without a body counts as a refusal and is logged with an
                               // empty text; the null test must come first, since the message is
                               // read from the reply. The callback still runs either way, and may
                               // be handed that null.
                               if (reply == nullptr || !reply->success())
                                   LogError(reply != nullptr ? reply->message() : "");
                               Answer<CommonMsg>(callback, reply);
                           });
}

void GetRoomById(OXTCPManager& socket, std::uint32_t id, SocketReply<GroupRoomInfo> callback) {
    auto request = std::make_shared<Msg::SingleIdMsg>();
    request->set_id(id);
    socket.Call<GroupRoomInfo>(RPCCmd::GroupRaidGetRoom, std::move(request),
                               [callback](const std::shared_ptr<GroupRoomInfo>& reply) {
                                   // The reply must not go through the rules: the room asked for
                                   // may be someone else's, and applying it would replace the
                                   // player's own. The room gate in RaidFeature relies on this,
                                   // and on a null reply reaching it as "no such room".
                                   Answer<GroupRoomInfo>(callback, reply);
                               });
}

void InviteFriendsToRoom(OXTCPManager& socket, const std::vector<std::uint32_t>& ids,
                         SocketReply<Msg::RepeatedIdMsg> callback) {
    auto request = std::make_shared<Msg::RepeatedIdMsg>();
    // The ids are added one by one in the given order, without removing duplicates. An empty list
    // still sends a request, so a caller that wants to avoid that must check beforehand.
    for (std::uint32_t id : ids)
        request->add_requestids(id);
    socket.Call<Msg::RepeatedIdMsg>(RPCCmd::GroupRaidInviteFriends, std::move(request),
                                    [callback](const std::shared_ptr<Msg::RepeatedIdMsg>& reply) {
                                        Answer<Msg::RepeatedIdMsg>(callback, reply);
                                    });
}

}  // namespace Orvex::Raid
