// A room is one row of group_rooms: its id and its GroupRoomInfo in the wire form. Players are keyed
// by character id; a push goes to the character's account. The captain's reports of won boss fights
// move the room on, and the last boss passes it with the difficulty's captain and assistant draws.
#include "devserver/http/Refusal.h"
#include "devserver/modes/GroupRooms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/MapEntries.h"
#include "data/idle/RandomSource.h"
#include "devserver/socket/PushCommand.h"
#include "devserver/state/SeededRandom.h"
#include "data/modes/RaidRewardDraws.h"
#include "data/modes/TeamWorkTable.h"
#include "data/social/FriendRules.h"
#include "devserver/DevServer.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/socket/SocketCommandRegistry.h"
#include "devserver/socket/SocketServer.h"
#include "devserver/state/DevState.h"
#include "devserver/state/GroupRoomStore.h"
#include "devserver/state/DevTables.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::MapEntries;
using Orvex::Message::CommonMsg;
using Orvex::Message::GroupRoomActionMsg;
using Orvex::Message::GroupRoomInfo;
using Orvex::Message::GroupRoomInfoMsg;
using Orvex::Message::RoomStatus;
using socket::SocketRequest;

// The summary of the character with loadout battleConfigId.
std::optional<Orvex::Data::SimpleUserData> SummaryOf(DevState& state, std::uint32_t character,
                                                     std::uint32_t battleConfigId) {
    const auto found = state.FindCharacter(character);
    if (!found)
        return std::nullopt;
    auto record = std::make_shared<CharacterDataProto>(
        Orvex::Data::SchemaCodec::ParseBinary<CharacterDataProto>(found->Data));
    // The loadout's hero, gear and supporters, as the room's battle builds its members from
    // them; the bare summary when the tables cannot make it.
    Orvex::Data::CharacterData data(record);
    data.InitCache();
    try {
        return data.GetSimpleUserDataByCfgId(battleConfigId);
    } catch (const std::exception&) {
    }
    auto summary = ModeRecord::Summary(*record);
    summary.mutable_dbsimpledata()->set_id(battleConfigId);
    return summary;
}

// One command's view of the rooms. It holds references to the server, its state and the request,
// so it must not outlive the call that made it. The readers decode copies out of the table: a
// change to a room takes effect in the table only through Save, and a copy read earlier does not
// follow it.
class Rooms {
public:
    Rooms(DevServer& server, const SocketRequest& request)
        : _server(server), _state(server.State()), _request(request) {}

    // The sender's character on this server; none before one was created.
    const DevServer& Server() const { return _server; }
    DevServer& Server() { return _server; }
    // The request names an account, which can own characters on several servers; the first one
    // that belongs to this server's id is taken.
    std::optional<DevCharacter> Self() const {
        for (const DevCharacter& c :
             _state.Characters(static_cast<std::uint32_t>(_request.Player))) {
            if (c.ServerId == _server.Options().ServerId)
                return c;
        }
        return std::nullopt;
    }
    // 0 stands for no character. Of returns no room for 0, so the commands that begin with Of
    // refuse such a sender without a test of their own.
    std::uint32_t SelfId() const {
        const auto self = Self();
        return self ? self->Id : 0;
    }

    std::vector<GroupRoomInfo> All() const {
        std::vector<GroupRoomInfo> rooms;
        for (const auto& row : _state.Select("SELECT info FROM group_rooms ORDER BY id")) {
            GroupRoomInfo info;
            info.ParseFromString(std::get<DevBlob>(row[0]).Bytes);
            rooms.push_back(std::move(info));
        }
        return rooms;
    }
    // Compares the id inside the message, not the column, which is why Insert has to write the id
    // into the message before it saves.
    std::optional<GroupRoomInfo> Find(std::uint32_t id) const {
        for (auto& room : All()) {
            if (room.id() == id)
                return room;
        }
        return std::nullopt;
    }
    // The room that has the character as a player.
    std::optional<GroupRoomInfo> Of(std::uint32_t character) const {
        // Membership means an entry in players; applicants and invited friends do not count. The
        // first match is returned, so the code that adds players asks here first to keep a
        // character in one room.
        for (auto& room : All()) {
            if (character != 0 && MapEntries::Contains(room.players(), character))
                return room;
        }
        return std::nullopt;
    }

    // SQLite assigns the id at the insert, yet the stored message has to contain it. So an empty
    // row is inserted first, its id is read before another insert can change LastInsertId, and
    // Save then writes the message.
    GroupRoomInfo Insert(GroupRoomInfo info) {
        _state.Execute("INSERT INTO group_rooms (info) VALUES (?)", {DevBlob{std::string()}});
        info.set_id(static_cast<std::uint32_t>(_state.LastInsertId()));
        Save(info);
        return info;
    }
    void Save(const GroupRoomInfo& info) {
        _state.Execute("UPDATE group_rooms SET info = ? WHERE id = ?",
                       {DevBlob{info.SerializeAsString()}, std::int64_t{info.id()}});
    }
    void Remove(std::uint32_t id) {
        _state.Execute("DELETE FROM group_rooms WHERE id = ?", {std::int64_t{id}});
    }

    std::optional<Orvex::Data::SimpleUserData> Summary(std::uint32_t character,
                                                       std::uint32_t battleConfigId) const {
        return SummaryOf(_state, character, battleConfigId);
    }

    // A character that cannot be found gets no push, and the caller is not told.
    void PushTo(std::uint32_t character, std::uint8_t cmd, const std::string& body) {
        if (const auto found = _state.FindCharacter(character))
            _request.Server.Push(found->AccountId, cmd, body);
    }
    // To every player of the room but except.
    void PushToPlayers(const GroupRoomInfo& room, std::uint8_t cmd,
                       const google::protobuf::MessageLite& body, std::uint32_t except) {
        // Encoded once for all recipients. An except of 0 leaves nobody out, since no member has
        // the id 0.
        const std::string bytes = body.SerializeAsString();
        for (const auto& player : room.players()) {
            if (player.key() != except)
                PushTo(player.key(), cmd, bytes);
        }
    }
    void PushPlayerChange(const GroupRoomInfo& room, bool join,
                          const Orvex::Data::SimpleUserData& player, std::uint32_t except) {
        Orvex::Message::GroupRoomPlayerChangeMsg push;
        push.set_isjoin(join);
        *push.mutable_player() = player;
        PushToPlayers(room, PushCommand(Orvex::Net::RPCCmd::GroupRoomPlayerChange), push, except);
    }
    void PushStatus(const GroupRoomInfo& room, std::uint32_t except) {
        Orvex::Message::GroupRoomStatusChangeMsg push;
        push.set_status(room.status());
        *push.mutable_info() = room;
        PushToPlayers(room, PushCommand(Orvex::Net::RPCCmd::GroupRoomStatusChange), push, except);
    }

    // The difficulty row of the room's code, or null for a code that names none.
    const Orvex::Config::DifficultyConfig* Difficulty(std::int32_t code) const {
        // A room code holds a series and an index into its difficulties; an unknown series or an
        // index outside the list gives null. The result points into the table kept in _table, so
        // it is good until the next call here or the end of this object.
        const auto table = ServerTable<Orvex::Config::TeamWorkTable>(_server);
        _table = table;
        const auto* series = table->Contents().Find(Orvex::Config::TeamWorkTable::ParseMapId(code));
        const std::int32_t index = Orvex::Config::TeamWorkTable::ParseIndex(code);
        if (series == nullptr || index < 0 || index >= series->value().degree_size())
            return nullptr;
        return &series->value().degree(index);
    }

    DevState& State() { return _state; }

private:
    DevServer& _server;
    DevState& _state;
    const SocketRequest& _request;
    mutable std::shared_ptr<const Orvex::Config::TeamWorkTable> _table;
};

CommonMsg Result(bool success, const std::string& message = {}) {
    CommonMsg reply;
    reply.set_success(success);
    reply.set_message(message);
    return reply;
}

// players is a list of key and value entries, so removal goes through erase. It frees or moves
// entries: copy a value before this call if it is needed after. The caller saves.
void RemovePlayer(GroupRoomInfo& room, std::uint32_t character) {
    auto* players = room.mutable_players();
    players->erase(std::remove_if(players->begin(), players->end(),
                                  [&](const auto& e) { return e.key() == character; }),
                   players->end());
}

void RemoveApplicant(GroupRoomInfo& room, std::uint32_t character) {
    auto* applied = room.mutable_appliedplayers();
    applied->erase(std::remove(applied->begin(), applied->end(), std::uint64_t{character}),
                   applied->end());
}

// Takes the character into the room: its entry, a join push to the others, the room pushed to it.
void Admit(Rooms& rooms, GroupRoomInfo& room, const Orvex::Data::SimpleUserData& player) {
    // The caller checks that there is space and that the player has no other room. The new member
    // is left out of the join push; it gets the room in JoinRoom's reply or from the status push
    // of InviteApplicant.
    RemoveApplicant(room, player.id());
    MapEntries::Set(room.mutable_players(), player.id(), player);
    rooms.Save(room);
    rooms.PushPlayerChange(room, true, player, player.id());
}

std::optional<GroupRoomInfo> CreateRoom(Rooms& rooms, const GroupRoomActionMsg& action) {
    const std::uint32_t self = rooms.SelfId();
    // Each refusal returns nothing, which the command sends as an empty body. The test of the
    // difficulty also allows the unchecked use of its pointer further down.
    if (self == 0 || rooms.Of(self) || rooms.Difficulty(action.mapid()) == nullptr)
        return std::nullopt;
    const auto summary = rooms.Summary(self, action.battleconfigid());
    GroupRoomInfo room;
    room.set_ownerid(self);
    MapEntries::Set(room.mutable_players(), self, *summary);
    room.set_mapid(action.mapid());
    room.set_status(Orvex::Message::LFG);
    const std::int32_t team = rooms.Difficulty(action.mapid())->teamnum();
    // A row with teamnum 4 gives a room for four; a row without a positive number gives three.
    room.set_maxplayer(team > 0 ? team : 3);
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    platform::DateTime::UtcNow().ToTimestamp(seconds, nanos);
    room.mutable_timestamp()->set_seconds(seconds);
    return rooms.Insert(room);
}

GroupRoomInfoMsg JoinRoom(Rooms& rooms, const GroupRoomActionMsg& action) {
    const std::uint32_t self = rooms.SelfId();
    auto room = rooms.Find(action.roomid());
    if (self == 0 || !room)
        return RefusedReply<GroupRoomInfoMsg>("队伍不存在");
    const auto summary = rooms.Summary(self, action.battleconfigid());
    GroupRoomInfoMsg reply;
    // Tested before the other conditions, because a member would fail the next one: Of finds this
    // same room. So a member can change its loadout in a full or started room as well; the list
    // StartRoom made of the players in battle keeps the former one.
    if (MapEntries::Contains(room->players(), self)) {  // a change of loadout
        MapEntries::Set(room->mutable_players(), self, *summary);
        rooms.Save(*room);
        reply.set_success(true);
        *reply.mutable_roominfo() = *room;
        return reply;
    }
    if (rooms.Of(self))
        return RefusedReply<GroupRoomInfoMsg>("已有队伍");
    if (room->status() != Orvex::Message::LFG)
        return RefusedReply<GroupRoomInfoMsg>("队伍已开始");
    if (room->players_size() >= room->maxplayer())
        return RefusedReply<GroupRoomInfoMsg>("队伍已满");
    // With autoadd the player enters at once and the reply carries the room. Otherwise it becomes
    // an applicant and the reply succeeds without a room; a second application adds nothing and
    // succeeds as well.
    if (room->autoadd()) {
        Admit(rooms, *room, *summary);
        *reply.mutable_roominfo() = *room;
    } else if (std::find(room->appliedplayers().begin(), room->appliedplayers().end(),
                         std::uint64_t{self}) == room->appliedplayers().end()) {
        room->add_appliedplayers(self);
        rooms.Save(*room);
    }
    reply.set_success(true);
    return reply;
}

CommonMsg LeaveRoom(Rooms& rooms) {
    const std::uint32_t self = rooms.SelfId();
    auto room = rooms.Of(self);
    if (!room)
        return Result(false, "没有队伍");
    // The captain's exit closes the room for everybody. The Closed status is not stored: it
    // travels in the push, made from this copy, and the row is then deleted.
    if (room->ownerid() == self) {
        room->set_status(Orvex::Message::Closed);
        rooms.PushStatus(*room, self);
        rooms.Remove(room->id());
        return Result(true);
    }
    const auto* entry = MapEntries::Find(room->players(), self);
    // A copy, since RemovePlayer invalidates the entry and the push still has to name who left.
    const Orvex::Data::SimpleUserData leaving = entry->value();
    RemovePlayer(*room, self);
    rooms.Save(*room);
    rooms.PushPlayerChange(*room, false, leaving, self);
    return Result(true);
}

CommonMsg KickMember(Rooms& rooms, const GroupRoomActionMsg& action) {
    const std::uint32_t self = rooms.SelfId();
    auto room = rooms.Of(self);
    if (!room || room->ownerid() != self)
        return Result(false, "不是队长");
    const auto* entry = MapEntries::Find(room->players(), action.targetid());
    if (entry == nullptr || action.targetid() == self || room->status() != Orvex::Message::LFG)
        return Result(false, "不能移出该玩家");
    const Orvex::Data::SimpleUserData leaving = entry->value();
    RemovePlayer(*room, action.targetid());
    rooms.Save(*room);
    rooms.PushPlayerChange(*room, false, leaving, action.targetid());
    rooms.PushTo(action.targetid(), PushCommand(Orvex::Net::RPCCmd::GroupRoomStatusChange),
                 std::string());  // the room is gone for it
    return Result(true);
}

CommonMsg StartRoom(Rooms& rooms, const GroupRoomActionMsg& action) {
    const std::uint32_t self = rooms.SelfId();
    auto room = rooms.Of(self);
    if (!room || room->id() != action.roomid() || room->ownerid() != self)
        return Result(false, "不是队长");
    // A second start returns before the list of players in battle is rebuilt, so the members of
    // the running battle stay as they were, and no push is sent.
    if (room->status() == Orvex::Message::Started)
        return Result(true);  // the captain resumes the battle
    if (room->status() != Orvex::Message::LFG)
        return Result(false, "队伍已结束");
    room->set_status(Orvex::Message::Started);
    // Fixes who entered the battle and with which summary; Plausible measures later reports
    // against this list, not against players alone.
    room->clear_playersinbattle();
    for (const auto& player : room->players())
        *room->add_playersinbattle() = player.value();
    // InviteApplicant admits applicants without looking at the status, so emptying this list is
    // what keeps it from adding members after the start.
    room->clear_appliedplayers();
    rooms.Save(*room);
    rooms.PushStatus(*room, 0);  // the captain too: every member hears of each status
    return Result(true);
}

bool Plausible(const Orvex::DataStructs::BattleInfo& info) {
    // The finite test is needed beside the comparison, as NaN does not compare as less than 0.
    for (const float value : {info.dealt(), info.taken(), info.healed(), info.hp()}) {
        if (!std::isfinite(value) || value < 0)
            return false;
    }
    return true;
}

// A record names only players who entered the battle, with finite, non-negative figures.
bool Plausible(const GroupRoomInfo& room, const Orvex::DataStructs::MultiPlayerBattleInfo& fight) {
    for (const auto& entry : fight.playerinfos()) {
        const std::uint32_t id = entry.playerinfo().id();
        // The player must be in both lists: one who left during the battle is still in
        // playersinbattle but no longer in players, and a record naming it is refused.
        const bool inBattle =
            std::any_of(room.playersinbattle().begin(), room.playersinbattle().end(),
                        [id](const auto& p) { return p.id() == id; });
        if (!inBattle || !MapEntries::Contains(room.players(), id) ||
            !Plausible(entry.playerinfo()) || !std::isfinite(entry.time()) || entry.time() < 0)
            return false;
        for (const auto& support : entry.supportinfo()) {
            if (!Plausible(support.value()))
                return false;
        }
    }
    return true;
}

// A won boss fight of the captain: one more record and boss; the last boss passes the room.
CommonMsg ReportFight(Rooms& rooms, const Orvex::DataStructs::MultiPlayerBattleInfo& fight) {
    const std::uint32_t self = rooms.SelfId();
    auto room = rooms.Of(self);
    if (!room || room->ownerid() != self || room->status() != Orvex::Message::Started)
        return Result(false, "没有进行中的战斗");
    if (!Plausible(*room, fight))
        return Result(false, "战斗记录无效");
    const auto* row = rooms.Difficulty(room->mapid());
    // A room whose difficulty is not found in the table counts as having one boss, so it can still
    // be finished, though without rewards.
    const auto bosses =
        row == nullptr
            ? 1
            : std::count_if(row->monsters().begin(), row->monsters().end(), Orvex::Config::IsBoss);
    *room->add_battleinfos() = fight;
    // currentbossid counts the fights won. With three bosses the reports raise it to 1, 2 and 3,
    // and the third passes the room; a difficulty without bosses passes at the first report.
    room->set_currentbossid(room->currentbossid() + 1);
    if (static_cast<std::int64_t>(room->currentbossid()) >= std::max<std::int64_t>(1, bosses)) {
        room->set_status(Orvex::Message::Passed);
        // Seeded by the room, so a replayed run is paid the same.
        SeededRandom random(room->ownerid(), static_cast<std::int64_t>(room->id()));
        // Both draws take numbers from the same sequence, so exchanging them would change the
        // rewards for the same seed. The assistants' draw is made once, and ClaimReward pays the
        // full list to each of them.
        if (row != nullptr) {
            for (const auto& item :
                 Orvex::Config::RaidRewardDraws::RandomCaptainReward(*row, random))
                *room->add_rewards() = item;
            for (const auto& item :
                 Orvex::Config::RaidRewardDraws::RandomAssistantReward(*row, random))
                *room->add_assistantrewards() = item;
        }
        rooms.Save(*room);
        rooms.PushStatus(*room, 0);
    } else {
        rooms.Save(*room);
    }
    return Result(true);
}

// The captain's lost battle: the room fails for every member.
CommonMsg FailRoom(Rooms& rooms, const GroupRoomActionMsg& action) {
    const std::uint32_t self = rooms.SelfId();
    auto room = rooms.Of(self);
    if (!room || room->id() != action.roomid() || room->ownerid() != self ||
        room->status() != Orvex::Message::Started)
        return Result(false, "没有进行中的战斗");
    // No rewards are drawn for a failed room. It stays stored, and ClaimReward can then take its
    // members out one by one.
    room->set_status(Orvex::Message::Failed);
    rooms.Save(*room);
    rooms.PushStatus(*room, 0);
    return Result(true);
}

Orvex::Message::GroupRaidRewardMsg ClaimReward(Rooms& rooms) {
    Orvex::Message::GroupRaidRewardMsg reply;
    const auto self = rooms.Self();
    auto room = self ? rooms.Of(self->Id) : std::nullopt;
    // A failed room is accepted as well: the claim pays nothing and releases the member.
    if (!room ||
        (room->status() != Orvex::Message::Passed && room->status() != Orvex::Message::Failed)) {
        reply.set_message("没有可领取的奖励");
        return reply;
    }
    {
        if (room->status() == Orvex::Message::Passed) {
            auto record = Orvex::Data::SchemaCodec::ParseBinary<CharacterDataProto>(
                rooms.State().FindCharacter(self->Id)->Data);
            // ownerid decides the list, and it keeps its value after the captain has claimed and
            // gone, so the order of claims does not matter.
            const auto& items =
                room->ownerid() == self->Id ? room->rewards() : room->assistantrewards();
            for (const auto& item : items)
                AddHolding(record, item.id(), item.count(), reply.mutable_items());
            rooms.State().SetCharacterData(self->Id, record.SerializeAsString());
        }
        // Taking the player out is what ends its claim: Of no longer finds the room, so a second
        // request is refused, and the player is free for another room. The last one out deletes
        // the room.
        RemovePlayer(*room, self->Id);
        if (room->players().empty()) {
            rooms.Remove(room->id());
        } else {
            rooms.Save(*room);
        }
    }
    reply.set_success(true);
    return reply;
}

GroupRoomInfoMsg InviteApplicant(Rooms& rooms, const GroupRoomActionMsg& action) {
    const std::uint32_t self = rooms.SelfId();
    auto room = rooms.Of(self);
    if (!room || room->ownerid() != self)
        return RefusedReply<GroupRoomInfoMsg>("不是队长");
    const auto& applied = room->appliedplayers();
    if (std::find(applied.begin(), applied.end(), std::uint64_t{action.targetid()}) ==
        applied.end()) {
        return RefusedReply<GroupRoomInfoMsg>("该玩家没有申请");
    }
    // The applicant has joined another room or made its own since it applied. The application is
    // removed and saved although the reply is a refusal; with a full room, below, the application
    // is kept.
    if (rooms.Of(action.targetid())) {
        RemoveApplicant(*room, action.targetid());
        rooms.Save(*room);
        return RefusedReply<GroupRoomInfoMsg>("该玩家已有队伍");
    }
    if (room->players_size() >= room->maxplayer())
        return RefusedReply<GroupRoomInfoMsg>("队伍已满");
    // An application stores just the id, so the loadout asked for when joining is not known here
    // and 0 is used.
    const auto summary = rooms.Summary(action.targetid(), 0);
    if (!summary)
        return RefusedReply<GroupRoomInfoMsg>("该玩家不存在");
    Admit(rooms, *room, *summary);
    rooms.PushStatus(*room, self);  // the new member takes the room from it
    GroupRoomInfoMsg reply;
    reply.set_success(true);
    *reply.mutable_roominfo() = *room;
    return reply;
}

// The wanted setting arrives in the success field of a CommonMsg. It affects later joins; players
// who have already applied still wait for InviteApplicant.
CommonMsg SwitchAutoAdd(Rooms& rooms, const CommonMsg& wanted) {
    const std::uint32_t self = rooms.SelfId();
    auto room = rooms.Of(self);
    if (!room || room->ownerid() != self)
        return Result(false, "不是队长");
    room->set_autoadd(wanted.success());
    rooms.Save(*room);
    return Result(true);
}

// The rooms with members beside the sender's own; joinable only: in LFG and not full.
Orvex::Message::SeveralGroupRoomInfoMsg List(Rooms& rooms, bool joinableOnly) {
    // The sample fellow's room is made as the list is first asked for: its summary's combat power
    // reads the tables the client's process has by then.
    if (rooms.Server().Options().SampleRaidRoom)
        SeedSampleGroupRoom(rooms.Server());
    const std::uint32_t self = rooms.SelfId();
    Orvex::Message::SeveralGroupRoomInfoMsg reply;
    for (const auto& room : rooms.All()) {
        if (room.players().empty() || MapEntries::Contains(room.players(), self))
            continue;
        if (joinableOnly &&
            (room.status() != Orvex::Message::LFG || room.players_size() >= room.maxplayer())) {
            continue;
        }
        *reply.add_rooms() = room;
    }
    return reply;
}

// Only the sender's friends are registered: an invitation is no way to reach strangers.
Orvex::Message::RepeatedIdMsg InviteFriendIds(Rooms& rooms,
                                              const Orvex::Message::RepeatedIdMsg& friends) {
    Orvex::Message::RepeatedIdMsg reply;
    const auto self = rooms.Self();
    auto room = self ? rooms.Of(self->Id) : std::nullopt;
    if (!room)
        return reply;
    const auto record = Orvex::Data::SchemaCodec::ParseBinary<CharacterDataProto>(self->Data);
    // An entry in friends is not enough: its relation must also be one that InFriendsTab accepts.
    const auto isFriend = [&record](std::uint64_t id) {
        return std::any_of(record.friends().begin(), record.friends().end(), [id](const auto& f) {
            return f.id() == id && Orvex::Data::FriendRules::InFriendsTab(f.relation());
        });
    };
    // Each friend once, in the request and in the room; past the bound of ids nobody is invited.
    const std::size_t bound = rooms.Server().Options().MaxListIds;
    // Starting from the players invited before, the set both skips repeats and measures the total.
    // With a bound of 50 and 48 invited, three new ids bring it to 51, and the call ends with
    // nobody added.
    std::unordered_set<std::uint64_t> seen(room->invitedplayers().begin(),
                                           room->invitedplayers().end());
    std::vector<std::uint32_t> invited;
    for (std::uint64_t id : friends.requestids()) {
        // Ids beyond 32 bits are dropped before they enter the set, so they do not count towards
        // the bound, and the casts below lose nothing.
        if (id > UINT32_MAX || !seen.insert(id).second)
            continue;
        if (seen.size() > bound) {
            std::clog << "[devserver socket] a room's invitations would pass " << bound
                      << " players; nobody invited\n";
            return {};
        }
        if (rooms.State().FindCharacter(static_cast<std::uint32_t>(id)) && isFriend(id))
            invited.push_back(static_cast<std::uint32_t>(id));
    }
    // The room is changed after the whole request has been examined, so the early return above
    // leaves it as it was. The reply names those newly invited.
    for (std::uint32_t id : invited) {
        reply.add_requestids(id);
        room->add_invitedplayers(id);
    }
    rooms.Save(*room);
    return reply;
}

}  // namespace

// Leaves on behalf of an account without a request from it: the request built here carries the
// account as sender and no body, which is enough because LeaveRoom uses the sender and the socket
// server alone.
void LeaveGroupRoom(DevServer& server, socket::SocketServer& socket, std::int64_t account) {
    const SocketRequest request{
        socket, account, static_cast<std::uint8_t>(Orvex::Net::RPCCmd::GroupRaidLeave), nullptr};
    Rooms rooms(server, request);
    if (rooms.Of(rooms.SelfId()))
        LeaveRoom(rooms);
}

void SeedSampleGroupRoom(DevServer& server) {
    DevState& state = server.State();
    std::uint32_t captain = 0;
    for (const DevCharacter& c :
         state.Characters(state.FindOrCreateAccount("sample-fellow-2", "local")))
        if (c.ServerId == server.Options().ServerId)
            captain = c.Id;
    const auto table = ServerTable<Orvex::Config::TeamWorkTable>(server);
    // The series of the lowest id, its first difficulty.
    const Orvex::Config::OneRaidStageConfig* series = nullptr;
    std::uint32_t seriesId = 0;
    // The lowest id is searched for, so the result does not depend on the order of the table;
    // series without difficulties are passed over.
    for (const auto& e : table->Contents()) {
        if (e.value().degree_size() > 0 && (series == nullptr || e.key() < seriesId)) {
            series = &e.value();
            seriesId = e.key();
        }
    }
    if (captain == 0 || series == nullptr)
        return;
    const Orvex::Config::DifficultyConfig& first = series->degree(0);
    const std::uint32_t level = table->RequireLevel(first);
    // List calls this from within a command's transaction, so Transaction has to work when nested.
    state.Transaction([&] {
        // List comes here on each request with the option on; a room that already holds the
        // captain ends the work, so there is no second one.
        for (const auto& row : state.Select("SELECT info FROM group_rooms")) {
            GroupRoomInfo info;
            info.ParseFromString(std::get<DevBlob>(row[0]).Bytes);
            if (MapEntries::Contains(info.players(), captain))
                return;
        }
        // Promoted as a profession change leaves a hero, its rank kept: the first difficulty asks
        // for that level and a rank its new characters hold.
        auto record = Orvex::Data::SchemaCodec::ParseBinary<CharacterDataProto>(
            state.FindCharacter(captain)->Data);
        // A level already high enough is left alone. The record is saved before SummaryOf is
        // called below, because that reads the character from the state again and would otherwise
        // show the old level.
        if (record.level() < level) {
            record.set_level(level);
            record.set_internallevel(1);
            state.SetCharacterData(captain, record.SerializeAsString());
        }
        GroupRoomInfo room;
        room.set_ownerid(captain);
        MapEntries::Set(room.mutable_players(), captain, *SummaryOf(state, captain, 0));
        room.set_mapid(Orvex::Config::TeamWorkTable::GetCode(seriesId, level, 0));
        room.set_status(Orvex::Message::LFG);
        room.set_maxplayer(first.teamnum() > 0 ? first.teamnum() : 3);
        std::int64_t seconds = 0;
        std::int32_t nanos = 0;
        platform::DateTime::UtcNow().ToTimestamp(seconds, nanos);
        room.mutable_timestamp()->set_seconds(seconds);
        // The same two steps as in Rooms::Insert; a Rooms object needs a SocketRequest, and this
        // function has none.
        state.Execute("INSERT INTO group_rooms (info) VALUES (?)", {DevBlob{std::string()}});
        room.set_id(static_cast<std::uint32_t>(state.LastInsertId()));
        state.Execute("UPDATE group_rooms SET info = ? WHERE id = ?",
                      {DevBlob{room.SerializeAsString()}, std::int64_t{room.id()}});
    });
}

namespace {

void RegisterGroupRoomCommands(socket::SocketCommandRegistry& commands, DevServer& server) {
    using Orvex::Net::RPCCmd;
    using std::optional;
    // Wraps a handler so that each request gets its own Rooms and one transaction around all it
    // reads and writes. The handler is copied into the registered function, which runs after this
    // function has returned; the server is kept by reference and must outlive it.
    const auto on = [&](RPCCmd cmd, auto handler) {
        commands.Register(cmd, [&server, handler](const SocketRequest& request) {
            Rooms rooms(server, request);
            socket::SocketReply reply;
            rooms.State().Transaction([&] { reply = handler(rooms, request); });
            return reply;
        });
    };
    // The typed body of a request; a body that does not parse drops the connection.
    const auto body = []<class T>(const SocketRequest& request, T message) {
        // A request without a body is accepted and leaves the message at its defaults, such as a
        // roomid of 0.
        if (request.Body && !message.ParseFromString(*request.Body))
            throw socket::SocketBadRequest("request of command " + std::to_string(request.Cmd) +
                                           " does not parse");
        return message;
    };
    const auto bytes = [](const auto& message) -> socket::SocketReply {
        return message.SerializeAsString();
    };
    // No room is sent as an empty string, so the reply needs no separate flag for it.
    const auto room = [](const optional<GroupRoomInfo>& info) -> socket::SocketReply {
        return info ? info->SerializeAsString() : std::string();
    };
    on(RPCCmd::GroupRaidCheck,
       [room](Rooms& r, const SocketRequest&) { return room(r.Of(r.SelfId())); });
    // The captures are copies: helpers such as body and bytes are locals of this function and are
    // gone when a request arrives.
    on(RPCCmd::GroupRaidJoin, [=](Rooms& r, const SocketRequest& q) {
        return bytes(JoinRoom(r, body(q, GroupRoomActionMsg())));
    });
    on(RPCCmd::GroupRaidLeave, [=](Rooms& r, const SocketRequest&) { return bytes(LeaveRoom(r)); });
    on(RPCCmd::GroupRaidKick, [=](Rooms& r, const SocketRequest& q) {
        return bytes(KickMember(r, body(q, GroupRoomActionMsg())));
    });
    on(RPCCmd::GroupRaidReport, [=](Rooms& r, const SocketRequest& q) {
        return bytes(ReportFight(r, body(q, Orvex::DataStructs::MultiPlayerBattleInfo())));
    });
    on(RPCCmd::GroupRaidCreate, [=](Rooms& r, const SocketRequest& q) {
        return room(CreateRoom(r, body(q, GroupRoomActionMsg())));
    });
    on(RPCCmd::GroupRaidReward,
       [=](Rooms& r, const SocketRequest&) { return bytes(ClaimReward(r)); });
    on(RPCCmd::GroupRaidInvite, [=](Rooms& r, const SocketRequest& q) {
        return bytes(InviteApplicant(r, body(q, GroupRoomActionMsg())));
    });
    on(RPCCmd::GroupRaidSetAutoAdd, [=](Rooms& r, const SocketRequest& q) {
        return bytes(SwitchAutoAdd(r, body(q, CommonMsg())));
    });
    on(RPCCmd::GroupRaidGet, [=](Rooms& r, const SocketRequest&) { return bytes(List(r, true)); });
    on(RPCCmd::GroupRaidStart, [=](Rooms& r, const SocketRequest& q) {
        return bytes(StartRoom(r, body(q, GroupRoomActionMsg())));
    });
    on(RPCCmd::GroupRaidFail, [=](Rooms& r, const SocketRequest& q) {
        return bytes(FailRoom(r, body(q, GroupRoomActionMsg())));
    });
    on(RPCCmd::GroupRaidGetRoom, [=](Rooms& r, const SocketRequest& q) {
        const std::uint64_t id = body(q, Orvex::Message::SingleIdMsg()).id();
        // Compared before the cast, which would turn 4294967297 into 1 and answer with another
        // room.
        return room(id > UINT32_MAX ? std::nullopt : r.Find(static_cast<std::uint32_t>(id)));
    });
    on(RPCCmd::GroupRaidInviteFriends, [=](Rooms& r, const SocketRequest& q) {
        return bytes(InviteFriendIds(r, body(q, Orvex::Message::RepeatedIdMsg())));
    });
    on(RPCCmd::GroupRaidGetAll,
       [=](Rooms& r, const SocketRequest&) { return bytes(List(r, false)); });
}

}  // namespace

DEVSERVER_SOCKET_COMMANDS(RegisterGroupRoomCommands);

}  // namespace devserver
