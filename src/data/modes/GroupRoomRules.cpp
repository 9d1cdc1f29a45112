/*
 * Keeps one optional room, _room, in step with pushes and command replies. Pushes arrive as bytes,
 * are parsed and then applied; replies arrive as pointers to parsed messages. A whole new room
 * goes in through Take and leaves through Forget, while smaller changes edit _room in place. Where
 * a change is both told to the edit hook and announced on the broker, the hook comes first, so a
 * mirror kept by the hook is current when subscribers hear of it. Counters and items outside the
 * room are reached only through the sink.
 */
#include "data/modes/GroupRoomRules.h"

#include <algorithm>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/CommonMsgResults.h"
#include "data/core/MapEntries.h"
#include "data/core/ServerNames.h"
#include "data/modes/GroupRoomChangeMsg.h"
#include "data/modes/IGroupRoomStateSink.h"
#include "data/modes/ItemTotals.h"
#include "data/progression/HeroTaskTriggers.h"
#include "framework/FlintLog.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

using Message::GroupRoomInfo;
using Message::RoomStatus;

template <class Msg>
std::optional<Msg> ParseBody(const char* push, std::string_view body) {
    Msg msg;
    if (!msg.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        Flint::FlintLog::LogError(std::string("group-room ") + push +
                                  " push dropped: the body does not parse");
        return std::nullopt;
    }
    return msg;
}

void AddMember(GroupRoomData& room, std::uint32_t id) {
    if (id != room.CaptainId &&
        std::find(room.MemberIds.begin(), room.MemberIds.end(), id) == room.MemberIds.end()) {
        room.MemberIds.push_back(id);
    }
}

}  // namespace

GroupRoomData GroupRoomData::From(const GroupRoomInfo& info) {
    GroupRoomData room;
    room.Info = info;
    // Has to precede the loop: AddMember compares each key with CaptainId, and with it still 0 the
    // captain would be listed among the members.
    room.CaptainId = info.ownerid();
    for (const auto& player : info.players())
        AddMember(room, player.key());
    room.PlayersInBattle.assign(info.playersinbattle().begin(), info.playersinbattle().end());
    return room;
}

bool GroupRoomRules::HandlePlayerChange(std::string_view body) {
    auto push = ParseBody<Message::GroupRoomPlayerChangeMsg>("members", body);
    if (push)
        ApplyPlayerChange(*push);
    // True says only that the body parsed; a push without a player, or one that arrives while no
    // room is held, changes nothing and still answers true.
    return push.has_value();
}

bool GroupRoomRules::HandleStatusChange(std::string_view body) {
    // Tested before parsing because protobuf reads an empty body as a valid message with default
    // fields, so the closing push would otherwise pass for an ordinary status.
    if (body.empty()) {
        ApplyStatusChange(nullptr);
        return true;
    }
    auto push = ParseBody<Message::GroupRoomStatusChangeMsg>("status", body);
    if (push)
        ApplyStatusChange(&*push);
    return push.has_value();
}

void GroupRoomRules::ApplyPlayerChange(const Message::GroupRoomPlayerChangeMsg& push) {
    if (!_room)
        return;
    ServerNames::Landed(push);
    if (!push.has_player()) {
        Flint::FlintLog::LogError("group-room members push without a player dropped");
        return;
    }
    const std::uint32_t id = push.player().id();
    GroupRoomInfo& info = _room->Info;
    if (push.isjoin()) {
        MapEntries::Set(info.mutable_players(), id, push.player());
        AddMember(*_room, id);  // the captain's own entry was replaced above
    } else if (id != info.ownerid()) {
        // The player is taken out of both Info and MemberIds, as the id list is a separate copy
        // that does not follow Info. A leave push for the owner removes nothing, yet it is still
        // reported, as Updated, and announced.
        auto* players = info.mutable_players();
        players->erase(std::remove_if(players->begin(), players->end(),
                                      [id](const auto& e) { return e.key() == id; }),
                       players->end());
        auto& members = _room->MemberIds;
        members.erase(std::remove(members.begin(), members.end(), id), members.end());
    }
    Edited(push.isjoin()          ? Edit::PlayerJoined
           : id != info.ownerid() ? Edit::PlayerLeft
                                  : Edit::Updated,
           id);
    Announce(std::make_shared<const Message::GroupRoomPlayerChangeMsg>(push));
}

void GroupRoomRules::ApplyStatusChange(const Message::GroupRoomStatusChangeMsg* push) {
    if (push == nullptr) {
        Forget();
        return;
    }
    bool taken = false;
    if (!_room) {
        if (!push->has_info()) {
            Flint::FlintLog::LogError("group-room status push without a room dropped");
            return;
        }
        // With no room held, the push itself supplies one; taken makes the hook hear Imported even
        // when the status is not Started.
        _room = GroupRoomData::From(push->info());
        taken = true;
    } else if (push->has_info() && push->info().id() != _room->Info.id()) {
        // A late push of a room the player has left would overwrite the one it is in now.
        Flint::FlintLog::LogError("group-room status push of room " +
                                  std::to_string(push->info().id()) +
                                  " dropped: the room held is " + std::to_string(_room->Info.id()));
        return;
    }
    _room->Info.set_status(push->status());
    if (push->status() == Message::Closed) {
        Forget();
        return;
    }
    // For LFG only the status is taken over from the push, and the applicants stay. Any other
    // status that gets here clears them and replaces Info when the push carries one.
    if (push->status() != Message::LFG) {
        const GroupRoomInfo& info = push->has_info() ? push->info() : _room->Info;
        if (push->status() == Message::Passed)
            BookPassed(info);
        if (push->status() == Message::Started) {
            // Adds ids that are new and removes none, so members already known keep their places
            // in the order.
            for (const auto& player : info.players())
                AddMember(*_room, player.key());
            _room->PlayersInBattle.assign(info.playersinbattle().begin(),
                                          info.playersinbattle().end());
        }
        _room->Applicants.clear();
        if (push->has_info()) {
            _room->Info = push->info();
            // The copy above brought in the status stored inside info, so the push's own status
            // has to be set again.
            _room->Info.set_status(push->status());
        }
    }
    Edited(push->status() == Message::Started || taken ? Edit::Imported : Edit::Updated);
    // The push is copied because it belongs to the caller, and subscribers may keep the
    // announcement longer.
    Announce(nullptr, std::make_shared<const Message::GroupRoomStatusChangeMsg>(*push));
}

// Books one clear. The owner pays with a chance first and with a ticket only when no chance is
// left: 2 chances become 1 and the tickets stay, while 0 chances and 3 tickets leave 2 tickets.
// With neither, the clear still counts and nothing is deducted. Other players use an assist chance
// instead; the hero task trigger and the assist task run for both.
void GroupRoomRules::BookPassed(const GroupRoomInfo& info) {
    _sink.SetRaidCount(_sink.RaidCount() + 1);
    _sink.SetTotalRaidCount(_sink.TotalRaidCount() + 1);
    if (info.ownerid() == _sink.PlayerId()) {
        if (_sink.RaidChance() >= 1) {
            _sink.SetRaidChance(_sink.RaidChance() - 1);
        } else if (const std::int64_t held = _sink.ItemCount(RaidTicketItem); held > 0) {
            // SetItemCount takes the new total, not a difference.
            _sink.SetItemCount(RaidTicketItem, held - 1);
        }
    } else {
        _sink.SetRaidAssistantChance(_sink.RaidAssistantChance() - 1);
        _sink.SetDailyRaidAssistTime(_sink.DailyRaidAssistTime() + 1);
    }
    Config::HeroTaskTriggers::After(
        Config::HeroTaskAction::RaidAssistPush, {}, [this] { _sink.RefreshHeroTasks(); },
        [this](std::int64_t, std::int32_t kind, std::int32_t param) {
            return _sink.ShouldUpdateHeroTask(kind, param);
        });
    _sink.AdvanceAssistTask(1);
}

void GroupRoomRules::ApplyCheck(const GroupRoomInfo* reply) {
    if (reply == nullptr) {
        _room.reset();
        Edited(Edit::Cleared);
        return;
    }
    Take(*reply, false);
}

bool GroupRoomRules::ApplyJoin(const Message::GroupRoomInfoMsg* reply) {
    if (reply == nullptr)
        return false;
    // Independent of success: a refused join that carries a room still replaces the one held.
    if (reply->has_roominfo())
        Take(reply->roominfo());
    return reply->success();
}

bool GroupRoomRules::ApplyLeave(const Message::CommonMsg* reply) {
    Forget();
    return reply != nullptr && reply->success();
}

bool GroupRoomRules::ApplyLogged(std::uint8_t cmd, const Message::CommonMsg* reply) {
    if (reply != nullptr && reply->success())
        return true;
    Flint::FlintLog::LogError("group-raid command " + std::to_string(cmd) +
                              " refused: " + (reply ? reply->message() : std::string()));
    return false;
}

bool GroupRoomRules::ApplyCreate(const GroupRoomInfo* reply) {
    if (reply == nullptr)
        return false;
    Take(*reply);
    return true;
}

std::vector<Data::ItemProto> GroupRoomRules::ApplyReward(const Message::GroupRaidRewardMsg* reply) {
    std::vector<Data::ItemProto> gains;
    if (reply != nullptr && reply->success())
        gains = SetTotalsShowingGains(reply->items(), _sink);
    // Outside the test, so a refused or empty reply also ends the room; the gains were already
    // copied out.
    Forget();
    return gains;
}

bool GroupRoomRules::ApplySetAutoAdd(bool wanted, const Message::CommonMsg* reply) {
    if (!ApplyLogged(48, reply))
        return false;
    if (_room) {
        // The value comes from the request, since the reply tells only whether it was accepted.
        // Without a room the answer is still true, with nothing to edit.
        _room->Info.set_autoadd(wanted);
        Edited(Edit::Updated);
        Announce();
    }
    return true;
}

std::vector<GroupRoomInfo> GroupRoomRules::ApplyList(
    const Message::SeveralGroupRoomInfoMsg* reply) {
    if (reply == nullptr)
        return {};
    return {reply->rooms().begin(), reply->rooms().end()};
}

void GroupRoomRules::CacheApplicant(const SimpleUserData& summary) {
    if (!_room)
        return;
    ServerNames::Landed(summary);
    _room->Applicants[summary.id()] = summary;
    // Only the hook is told; a fetched summary is not announced on the broker.
    Edited(Edit::Updated);
}

std::vector<std::uint32_t> GroupRoomRules::ApplyInviteFriends(const Message::RepeatedIdMsg* reply) {
    std::vector<std::uint32_t> ids;
    if (reply != nullptr) {
        for (std::uint64_t id : reply->requestids())
            ids.push_back(static_cast<std::uint32_t>(id));
    }
    return ids;
}

std::shared_ptr<const google::protobuf::Message> GroupRoomRules::FailureOf(std::uint8_t cmd) {
    switch (cmd) {
        case 40:
        case 45:
            // This null stands for a failed request and must not be passed to ApplyCheck, which
            // reads null as "no room" and would drop the one held.
            return nullptr;
        case 41:
        case 47: {
            auto failed = std::make_shared<Message::GroupRoomInfoMsg>();
            failed->set_success(false);
            return failed;
        }
        case 46: {
            auto failed = std::make_shared<Message::GroupRaidRewardMsg>();
            failed->set_success(false);
            return failed;
        }
        default:
            // Shares the static message without owning it: the pointer is built on an empty owner,
            // so it is not null, yet releasing it deletes nothing.
            return std::shared_ptr<const google::protobuf::Message>(
                std::shared_ptr<void>(), &Message::CommonMsgResults::FailMsg());
    }
}

std::vector<std::uint32_t> GroupRoomRules::AppliedPlayers(const GroupRoomInfo& info) {
    std::vector<std::uint32_t> ids;
    for (std::uint64_t id : info.appliedplayers())
        ids.push_back(static_cast<std::uint32_t>(id));
    return ids;
}

void GroupRoomRules::Take(const GroupRoomInfo& info, bool announce) {
    ServerNames::Landed(info);
    std::map<std::uint32_t, SimpleUserData> applicants;
    // Moved out before _room is replaced, because From starts with an empty cache. Rereading room
    // 12 while holding room 12 keeps the summaries; receiving room 13 starts without any.
    if (_room && _room->Info.id() == info.id())
        applicants = std::move(_room->Applicants);
    _room = GroupRoomData::From(info);
    _room->Applicants = std::move(applicants);
    Edited(Edit::Imported);
    if (announce)
        Announce();
}

// Also runs when no room is held, so the hook and subscribers can be told of an empty room more
// than once.
void GroupRoomRules::Forget() {
    _room.reset();
    Edited(Edit::Cleared);
    Announce();
}

void GroupRoomRules::Edited(Edit::Kind kind, std::uint32_t playerId) {
    if (_onEdit)
        _onEdit(Edit{kind, playerId});
}

void GroupRoomRules::Announce(
    std::shared_ptr<const Message::GroupRoomPlayerChangeMsg> playerChange,
    std::shared_ptr<const Message::GroupRoomStatusChangeMsg> statusChange) {
    GroupRoomChangeMsg change;
    if (_room)
        change.Room = std::make_shared<const GroupRoomInfo>(_room->Info);
    change.PlayerChange = std::move(playerChange);
    change.StatusChange = std::move(statusChange);
    platform::rx::MessageBroker::Default().Publish(change);
}

}  // namespace Orvex::Data
