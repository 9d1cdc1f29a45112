// The group-raid room operations of OXTCPManager: one request each, its reply applied to the
// player's room by the room rules (which announce before any callback runs).
#include <memory>
#include <string>
#include <utility>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/CommonMsgResults.h"
#include "features/modes/raid/RaidRoom.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/updates/StateTargets.h"
#include "net/OXTCPManager.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Net {
namespace {

namespace Msg = Orvex::Message;

using Msg::CommonMsg;
using Msg::GroupRoomActionMsg;

// Translation ids. This one is shown when an invite call fails, the next when the room rules turn
// down the reply to a creation.
constexpr std::int32_t kInviteFailedText = 10273;
constexpr std::int32_t kNotCreatedText = 10274;
constexpr std::int32_t kRewardTitle = 10184;  // the title of the store's other gain pop-ups

// Fetched anew for each reply, so the callbacks need not capture a reference to the rules.
Data::GroupRoomRules& Rules() {
    return Raid::RaidRoom::Instance().Rules();
}

// Points at the shared failed message without owning it: the empty owner means no count is kept
// and nothing is deleted. The pointer itself is not null, so callers can read it like a normal
// reply.
std::shared_ptr<const CommonMsg> Failed() {
    return {std::shared_ptr<void>(), &Msg::CommonMsgResults::FailMsg()};
}

// All four fields are written, and callers pass 0 for those their operation does not use. A kick,
// for example, is Action(0, targetId, 0, 0).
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

// A failed call that runs nothing of the operation is still the socket's to log.
void LogFailure(std::exception_ptr error) {
    // An exception_ptr gives no direct access to its message, so it is rethrown and caught here to
    // read what().
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogError(e.what());
    }
}

// Callbacks are optional, and an empty one is skipped. Reply handlers name T explicitly, because
// their shared_ptr to a non-const message would not let it be deduced from a parameter that points
// to const T.
template <class T>
void Answer(const OXTCPManager::RoomReply<T>& callback, const std::shared_ptr<const T>& reply) {
    if (callback)
        callback(reply);
}

// A failed call of an operation that answers (false, null).
template <class T>
OXTCPManager::ErrorCallback Unanswered(OXTCPManager::RoomAnswer<T> callback) {
    // The callback is captured by copy, since the success handler of the same call holds one too.
    // The error is logged first, then the caller hears false with a null reply, which it must not
    // read.
    return [callback](std::exception_ptr error) {
        LogFailure(error);
        if (callback)
            callback(false, nullptr);
    };
}

// A failed call of an operation that answers the shared failed CommonMsg.
OXTCPManager::ErrorCallback AnswerFailed(OXTCPManager::RoomReply<CommonMsg> callback) {
    // Used where the callback has no separate success flag: the failure has to be read from the
    // message.
    return [callback](std::exception_ptr error) {
        LogFailure(error);
        Answer(callback, Failed());
    };
}

}  // namespace

// The rules take the reply first, so the callback already sees the updated room. Its true says
// only that the call was answered, whatever ApplyCheck made of the reply.
void OXTCPManager::GroupRaidCheckRoom(RoomAnswer<GroupRoomInfo> callback) {
    Call<GroupRoomInfo>(
        RPCCmd::GroupRaidCheck, nullptr,
        [callback](const std::shared_ptr<GroupRoomInfo>& reply) {
            Rules().ApplyCheck(reply.get());
            if (callback)
                callback(true, reply);
        },
        Unanswered(callback));
}

// Only the room and battle configuration are filled in. A refused join also arrives with true,
// since the reply is not tested here; the caller has to look into the message.
void OXTCPManager::GroupRaidJoin(std::uint32_t roomId, std::uint32_t battleConfigId,
                                 RoomAnswer<GroupRoomInfoMsg> callback) {
    Call<GroupRoomInfoMsg>(
        RPCCmd::GroupRaidJoin, Action(roomId, 0, 0, battleConfigId),
        [callback](const std::shared_ptr<GroupRoomInfoMsg>& reply) {
            Rules().ApplyJoin(reply.get());
            if (callback)
                callback(true, reply);
        },
        Unanswered(callback));
}

// Sends no payload, so the request names no room. The local room is updated from the reply before
// the callback runs.
void OXTCPManager::GroupRaidLeave(RoomReply<CommonMsg> callback) {
    Call<CommonMsg>(
        RPCCmd::GroupRaidLeave, nullptr,
        [callback](const std::shared_ptr<CommonMsg>& reply) {
            Rules().ApplyLeave(reply.get());
            Answer<CommonMsg>(callback, reply);
        },
        AnswerFailed(callback));
}

// The reply goes straight to the callback and no rule is applied, so the player's room is not
// changed here.
void OXTCPManager::GroupRaidKick(std::uint32_t targetId, RoomReply<CommonMsg> callback) {
    Call<CommonMsg>(
        RPCCmd::GroupRaidKick, Action(0, targetId, 0, 0),
        [callback](const std::shared_ptr<CommonMsg>& reply) { Answer<CommonMsg>(callback, reply); },
        AnswerFailed(callback));
}

void OXTCPManager::GroupRaidReport(const DataStructs::MultiPlayerBattleInfo& battleInfo,
                                   RoomReply<CommonMsg> callback) {
    // The socket encodes after this returns: it gets a copy of its own.
    Call<CommonMsg>(
        RPCCmd::GroupRaidReport, std::make_shared<DataStructs::MultiPlayerBattleInfo>(battleInfo),
        [callback](const std::shared_ptr<CommonMsg>& reply) { Answer<CommonMsg>(callback, reply); },
        AnswerFailed(callback));
}

// There are three outcomes: an accepted room answers true, a failed call answers false with null,
// and a reply the rules turn down does not run the callback. Work that must happen in every case
// therefore cannot depend on the callback.
void OXTCPManager::GroupRaidCreate(std::uint32_t battleConfigId, std::int32_t mapId,
                                   RoomAnswer<GroupRoomInfo> callback) {
    Call<GroupRoomInfo>(
        RPCCmd::GroupRaidCreate, Action(0, 0, mapId, battleConfigId),
        [callback](const std::shared_ptr<GroupRoomInfo>& reply) {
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

// The order is fixed: the rules set the totals, the gains are shown, then the caller is answered,
// so the callback finds the new totals in place.
void OXTCPManager::GroupRaidReward(RoomReply<Msg::GroupRaidRewardMsg> callback) {
    Call<Msg::GroupRaidRewardMsg>(
        RPCCmd::GroupRaidReward, nullptr,
        [callback](const std::shared_ptr<Msg::GroupRaidRewardMsg>& reply) {
            // The totals set, the gains (new total minus the count held before) shown.
            std::vector<std::pair<std::uint32_t, std::int64_t>> shown;
            // An item held 3 times with a new total of 8 is shown as 5. Gains of zero or less are
            // left out of the pop-up.
            for (const Data::ItemProto& gain : Rules().ApplyReward(reply.get())) {
                if (gain.count() > 0)
                    shown.emplace_back(gain.id(), gain.count());
            }
            // With nothing gained there is no pop-up, but the callback still runs.
            if (!shown.empty())
                Data::StateTargets::Current().PopReward(shown, kRewardTitle);
            Answer<Msg::GroupRaidRewardMsg>(callback, reply);
        },
        [callback](std::exception_ptr error) {
            LogFailure(error);
            // The shared failed message is a CommonMsg and does not fit this callback, so a failed
            // reward message is built for it.
            auto failed = std::make_shared<Msg::GroupRaidRewardMsg>();
            failed->set_success(false);
            Answer<Msg::GroupRaidRewardMsg>(callback, failed);
        });
}

// The callback runs only when a reply arrives. A failed call is logged and shown to the player as
// a floating bar, and the caller is not told.
void OXTCPManager::GroupRaidInvite(std::uint32_t targetId, RoomReply<GroupRoomInfoMsg> callback) {
    Call<GroupRoomInfoMsg>(
        RPCCmd::GroupRaidInvite, Action(0, targetId, 0, 0),
        [callback](const std::shared_ptr<GroupRoomInfoMsg>& reply) {
            Answer<GroupRoomInfoMsg>(callback, reply);
        },
        [](std::exception_ptr error) {
            LogFailure(error);
            UI::KZExtensions::PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kInviteFailedText));
        });
}

// The success field of the request carries the wanted setting, not a result. The wanted value is
// captured as well, because the rules need it next to the reply, and the callback runs only if
// they accept the change.
void OXTCPManager::GroupRaidAutoAdd(bool autoAdd, std::function<void()> callback) {
    auto wanted = std::make_shared<CommonMsg>();
    wanted->set_success(autoAdd);
    Call<CommonMsg>(RPCCmd::GroupRaidSetAutoAdd, std::move(wanted),
                    [autoAdd, callback](const std::shared_ptr<CommonMsg>& reply) {
                        if (Rules().ApplySetAutoAdd(autoAdd, reply.get()) && callback)
                            callback();
                    });
}

// No error callback is passed, here or in GroupRaidGetAll, so a failed call does not answer the
// caller. The two differ only in the command sent.
void OXTCPManager::GroupRaidGet(RoomReply<SeveralRooms> callback) {
    Call<SeveralRooms>(RPCCmd::GroupRaidGet, nullptr,
                       [callback](const std::shared_ptr<SeveralRooms>& reply) {
                           Answer<SeveralRooms>(callback, reply);
                       });
}

void OXTCPManager::GroupRaidGetAll(RoomReply<SeveralRooms> callback) {
    Call<SeveralRooms>(RPCCmd::GroupRaidGetAll, nullptr,
                       [callback](const std::shared_ptr<SeveralRooms>& reply) {
                           Answer<SeveralRooms>(callback, reply);
                       });
}

// The room id is read from RaidRoom when the call is made. The callback runs on success only, so a
// caller may treat it as the signal that the raid was started.
void OXTCPManager::GroupRaidStart(RoomReply<CommonMsg> callback) {
    Call<CommonMsg>(RPCCmd::GroupRaidStart, Action(Raid::RaidRoom::Instance().RoomId(), 0, 0, 0),
                    [callback](const std::shared_ptr<CommonMsg>& reply) {
                        if (reply != nullptr && reply->success()) {
                            Answer<CommonMsg>(callback, reply);
                            return;
                        }
                        // A refusal or a null reply ends here: the server's text goes to the log
                        // and to the player, and the callback is left out.
                        const std::string text = reply != nullptr ? reply->message() : "";
                        LogError(text);
                        UI::KZExtensions::PopFloatingBar(text);
                    });
}

// Unlike GroupRaidStart, the callback gets whatever came back, a refusal or null included, and the
// player sees no bar.
void OXTCPManager::GroupRaidFail(RoomReply<CommonMsg> callback) {
    Call<CommonMsg>(RPCCmd::GroupRaidFail, Action(Raid::RaidRoom::Instance().RoomId(), 0, 0, 0),
                    [callback](const std::shared_ptr<CommonMsg>& reply) {
                        if (reply == nullptr || !reply->success())
                            LogError(reply != nullptr ? reply->message() : "");
                        Answer<CommonMsg>(callback, reply);
                    });
}

// The room asked for may be someone else's, so the reply goes to the caller without passing
// through the rules for the player's own room.
void OXTCPManager::GroupRaidGetRoom(std::uint32_t id, RoomReply<GroupRoomInfo> callback) {
    auto request = std::make_shared<Msg::SingleIdMsg>();
    request->set_id(id);
    Call<GroupRoomInfo>(RPCCmd::GroupRaidGetRoom, std::move(request),
                        [callback](const std::shared_ptr<GroupRoomInfo>& reply) {
                            Answer<GroupRoomInfo>(callback, reply);
                        });
}

// The ids are sent in the given order with duplicates kept, and an empty list still sends a
// request.
void OXTCPManager::GroupRaidInviteFriends(const std::vector<std::uint32_t>& ids,
                                          RoomReply<Msg::RepeatedIdMsg> callback) {
    auto request = std::make_shared<Msg::RepeatedIdMsg>();
    for (std::uint32_t id : ids)
        request->add_requestids(id);
    Call<Msg::RepeatedIdMsg>(RPCCmd::GroupRaidInviteFriends, std::move(request),
                             [callback](const std::shared_ptr<Msg::RepeatedIdMsg>& reply) {
                                 Answer<Msg::RepeatedIdMsg>(callback, reply);
                             });
}

}  // namespace Orvex::Net
