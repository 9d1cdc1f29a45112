/*
 * Reads and changes the guilds in SQLite and tells their members over the socket. A guild is
 * spread over several tables, and `Record` puts it together afresh on each call, so what is pushed
 * or compared comes from the stored rows and not from a cached copy. Changes are stored first and
 * told afterwards: `GainActive` runs inside the caller's transaction and returns a gain that
 * `TellActive` pushes once that is stored, and `ForgetCharacter` pushes after its own transaction.
 * Guild id 0 means "no guild" throughout.
 */
#include "devserver/social/DevGuilds.h"

#include <algorithm>
#include <limits>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/MapEntries.h"
#include "data/gear/BlessTable.h"
#include "data/social/SociatyTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/socket/PushCommand.h"
#include "devserver/socket/SocketCommandRegistry.h"
#include "devserver/socket/SocketServerPart.h"
#include "devserver/state/DevState.h"
#include "devserver/state/PlayerRecords.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

// A NULL or a value of another type reads as 0 instead of throwing, which suits the columns where
// 0 means none, such as an owner or a boss.
std::int64_t I(const DevValue& v) {
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0;
}
// A number stored as an integer is accepted as well, so a boss health that comes back as 10000
// instead of 10000.0 isn't lost.
double D(const DevValue& v) {
    if (std::holds_alternative<double>(v))
        return std::get<double>(v);
    return static_cast<double>(I(v));
}
std::string S(const DevValue& v) {
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

}  // namespace

// Runs one query per table, so a caller that needs all parts to match one moment has to hold a
// transaction around it.
std::optional<Orvex::Data::GuildProto> DevGuilds::Record(DevState& state, std::uint32_t guild) {
    const auto rows = state.Select(
        "SELECT id, name, avatar, notice, recruit, owner, temp_owner, content, active, "
        "left_active, created, promoted, boss_id, raid, boss_difficulty, boss_hp, boss_init_hp "
        "FROM guilds WHERE id = ?",
        {std::int64_t{guild}});
    if (rows.empty())
        return std::nullopt;
    const auto& r = rows[0];
    Orvex::Data::GuildProto g;
    g.set_id(static_cast<std::uint32_t>(I(r[0])));
    g.set_name(S(r[1]));
    g.set_avatar(S(r[2]));
    g.set_notice(S(r[3]));
    g.set_recruitnotice(S(r[4]));
    g.set_owner(static_cast<std::uint32_t>(I(r[5])));
    g.set_tempowner(static_cast<std::uint32_t>(I(r[6])));
    g.set_content(static_cast<std::uint32_t>(I(r[7])));
    g.set_active(static_cast<std::uint32_t>(I(r[8])));
    g.set_leftactive(static_cast<std::uint32_t>(I(r[9])));
    g.mutable_createtime()->set_seconds(I(r[10]));
    g.set_ispromoted(I(r[11]) != 0);
    g.set_currentbossid(static_cast<std::uint32_t>(I(r[12])));
    const auto level =
        state.Select("SELECT level FROM guild_levels WHERE guild = ?", {std::int64_t{guild}});
    // A guild without a level row is level 1, the same least level `SyncLevel` works with, so a
    // new guild needs no row until it rises.
    g.set_level(level.empty() ? 1u : static_cast<std::uint32_t>(I(level[0][0])));
    // The raid message is created only while the fight flag is set. `JoinRaid` relies on this:
    // has_raid() is its test for a running fight.
    if (I(r[13]) != 0) {
        auto* raid = g.mutable_raid();
        raid->set_id(g.id());
        raid->set_bossid(g.currentbossid());
        raid->set_bossdifficulty(static_cast<std::int32_t>(I(r[14])));
        raid->set_bosshp(static_cast<float>(D(r[15])));
        raid->set_bossinithp(static_cast<float>(D(r[16])));
        for (const auto& row :
             state.Select("SELECT player, record FROM guild_damage WHERE guild = ? ORDER BY rowid",
                          {std::int64_t{guild}})) {
            // Each damage record is stored as a serialized message and goes into the map under its
            // player's id.
            Orvex::Data::GuildFightRecordProto record;
            record.ParseFromString(std::get<DevBlob>(row[1]).Bytes);
            Orvex::Data::MapEntries::Set(raid->mutable_damage(),
                                         static_cast<std::uint32_t>(I(row[0])), record);
        }
        // Fighters come from their own table and not from the damage rows: joining writes only the
        // fighter row, so a player can be listed before having any damage.
        for (std::uint32_t fighter : Fighters(state, guild))
            raid->add_members(fighter);
    }
    for (const auto& row :
         state.Select("SELECT player, vice FROM guild_members WHERE guild = ? ORDER BY rowid",
                      {std::int64_t{guild}})) {
        g.add_members(static_cast<std::uint32_t>(I(row[0])));
        // A vice owner is listed twice on purpose, among the members and among the vice owners.
        if (I(row[1]) != 0)
            g.add_viceowner(static_cast<std::uint32_t>(I(row[0])));
    }
    // Counted from the rows just read instead of stored, so it can't disagree with the member
    // list.
    g.set_current(static_cast<std::uint32_t>(g.members_size()));
    for (const auto& row : state.Select(
             "SELECT player, amount FROM guild_contributions WHERE guild = ? ORDER BY rowid",
             {std::int64_t{guild}})) {
        Orvex::Data::MapEntries::Set(g.mutable_contribution(),
                                     static_cast<std::uint32_t>(I(row[0])),
                                     static_cast<std::int32_t>(I(row[1])));
    }
    return g;
}

std::uint32_t DevGuilds::GuildOf(DevState& state, std::uint32_t player) {
    const auto rows =
        state.Select("SELECT guild FROM guild_members WHERE player = ?", {std::int64_t{player}});
    return rows.empty() ? 0 : static_cast<std::uint32_t>(I(rows[0][0]));
}

std::vector<std::uint32_t> DevGuilds::Members(DevState& state, std::uint32_t guild) {
    std::vector<std::uint32_t> ids;
    for (const auto& row :
         state.Select("SELECT player FROM guild_members WHERE guild = ? ORDER BY rowid",
                      {std::int64_t{guild}})) {
        ids.push_back(static_cast<std::uint32_t>(I(row[0])));
    }
    return ids;
}

// Writes only the membership row. Capacity, an earlier guild, open applications and the push to
// the members are the caller's concern.
void DevGuilds::AddMember(DevState& state, std::uint32_t guild, std::uint32_t player) {
    state.Execute("INSERT INTO guild_members (player, guild) VALUES (?, ?)",
                  {std::int64_t{player}, std::int64_t{guild}});
}

std::vector<std::uint32_t> DevGuilds::Fighters(DevState& state, std::uint32_t guild) {
    std::vector<std::uint32_t> ids;
    for (const auto& row :
         state.Select("SELECT player FROM guild_raid_fighters WHERE guild = ? ORDER BY rowid",
                      {std::int64_t{guild}})) {
        ids.push_back(static_cast<std::uint32_t>(I(row[0])));
    }
    return ids;
}

// Loads, changes and stores the whole record. If `change` throws, nothing has been written; an
// unknown character is a 404. No transaction is opened here, so a caller combining this with other
// writes brings its own.
void DevGuilds::ChangeCharacter(
    DevState& state, std::uint32_t player,
    const std::function<void(Orvex::Data::CharacterDataProto&)>& change) {
    auto record = PlayerRecords::Find(state, player);
    if (!record)
        throw DevHttpError(404, "no character " + std::to_string(player));
    change(*record);
    state.SetCharacterData(player, record->SerializeAsString());
}

void DevGuilds::Push(DevServer& server, const std::vector<std::uint32_t>& players, std::uint8_t cmd,
                     const google::protobuf::MessageLite& body) {
    auto* part = server.Part<socket::SocketServerPart>();
    // Without a running socket server there is nobody to tell, and the change that led here still
    // stands.
    if (part == nullptr || part->Socket() == nullptr)
        return;
    for (std::uint32_t player : players) {
        // Connections belong to accounts, so each character id is translated first; an id without
        // a character is passed over.
        if (const auto c = server.State().FindCharacter(player))
            part->Socket()->Push(c->AccountId, cmd, body);
    }
}

void DevGuilds::ForgetCharacter(DevServer& server, std::uint32_t character) {
    DevState& state = server.State();
    const std::int64_t self{character};
    // Looked up before the transaction deletes the membership row, since the push at the end still
    // needs to know the guild.
    const std::uint32_t guild = GuildOf(state, character);
    bool dissolved = false;
    state.Transaction([&] {
        state.Execute("DELETE FROM guild_applications WHERE player = ?", {self});
        state.Execute("DELETE FROM guild_chest_applies WHERE player = ?", {self});
        // This return, like those below, leaves only the lambda, not the function: the
        // applications deleted above stay part of the transaction.
        if (guild == 0)
            return;
        const std::int64_t id{guild};
        state.Execute("DELETE FROM guild_members WHERE player = ?", {self});
        state.Execute("DELETE FROM guild_raid_fighters WHERE player = ?", {self});
        state.Execute("DELETE FROM guild_mission_members WHERE player = ?", {self});
        // Must come before the owner row is read: an owner who was also temporary owner would
        // otherwise be handed to the heir query as the preferred heir.
        state.Execute("UPDATE guilds SET temp_owner = 0 WHERE id = ? AND temp_owner = ?",
                      {id, self});
        const auto owner = state.Select("SELECT owner, temp_owner FROM guilds WHERE id = ?", {id});
        if (owner.empty() || std::get<std::int64_t>(owner[0][0]) != self)
            return;
        // The heir: the temporary owner, else the first vice owner, else the longest member.
        auto heir = state.Select(
            "SELECT player FROM guild_members WHERE guild = ? ORDER BY (player = ?) DESC, vice "
            "DESC, rowid LIMIT 1",
            {id, owner[0][1]});
        // The leaver's own row is already gone, so no heir means an empty guild. Example: owner 7
        // leaves members 9 and 12, 12 being vice. With temporary owner 9 the guild goes to 9; with
        // none, no player equals 0 and 12 wins by the vice flag.
        if (heir.empty()) {
            state.Execute("DELETE FROM guilds WHERE id = ?", {id});
            state.Execute("DELETE FROM guild_levels WHERE guild = ?", {id});
            state.Execute("DELETE FROM guild_applications WHERE guild = ?", {id});
            dissolved = true;
            return;
        }
        state.Execute("UPDATE guilds SET owner = ?, temp_owner = 0 WHERE id = ?", {heir[0][0], id});
        // The new owner stops being vice owner, so that `Record` doesn't list one player in both
        // roles.
        state.Execute("UPDATE guild_members SET vice = 0 WHERE player = ?", {heir[0][0]});
    });
    // Sent after the transaction, so the members see the stored owner and member list. A dissolved
    // guild has no record left to send.
    if (guild != 0 && !dissolved)
        PushRecord(server, guild);
}

void DevGuilds::PushRecord(DevServer& server, std::uint32_t guild) {
    if (const auto record = Record(server.State(), guild))
        Push(server, Members(server.State(), guild),
             PushCommand(Orvex::Net::RPCCmd::UpdateGuildInfo), *record);
}

bool DevGuilds::SyncLevel(DevServer& server, std::uint32_t guild) {
    DevState& state = server.State();
    const auto record = Record(state, guild);
    if (!record)
        return false;
    const auto levels = ServerTable<Orvex::Config::SociatyTable>(server);
    // The points are capped at the largest int32 because the table takes a signed number; a larger
    // total would turn negative in the cast. A table answer of 0 becomes level 1.
    const std::uint32_t level = std::max<std::uint32_t>(
        levels->GetLevelByActive(static_cast<std::int32_t>(
            std::min<std::uint32_t>(record->active(), std::numeric_limits<std::int32_t>::max()))),
        1u);
    // Comparing with the level from `Record` also covers a missing row: level 1 against the
    // default 1 writes nothing and reports no change.
    if (level == record->level())
        return false;
    state.Execute("INSERT OR REPLACE INTO guild_levels VALUES (?, ?)",
                  {std::int64_t{guild}, std::int64_t{level}});
    return true;
}

DevGuilds::ActiveGain DevGuilds::GainActive(DevServer& server,
                                            Orvex::Data::CharacterDataProto& member,
                                            std::uint32_t points) {
    DevState& state = server.State();
    const std::uint32_t guild = GuildOf(state, member.id());
    if (guild == 0 || points == 0)
        return {};
    // Both totals stop at 4294967295, the most the record's uint32 fields hold. At 4294967290, a
    // gain of 10 stays at that limit, where an uncapped sum would read back as 4.
    state.Execute(
        "UPDATE guilds SET active = MIN(active + ?, 4294967295), left_active = MIN(left_active + "
        "?, "
        "4294967295) WHERE id = ?",
        {std::int64_t{points}, std::int64_t{points}, std::int64_t{guild}});
    // Changes only the caller's copy of the member. Going through `ChangeCharacter` here would be
    // undone when the caller stores its own copy. The sum is taken in 64 bits so that it can't
    // wrap before the cap.
    auto* own = member.mutable_guilddata();
    own->set_active(static_cast<std::uint32_t>(std::min<std::uint64_t>(
        std::uint64_t{own->active()} + points, std::numeric_limits<std::uint32_t>::max())));
    // Has to follow the UPDATE, because `SyncLevel` reads the new total back from the guild's row.
    return {guild, SyncLevel(server, guild)};
}

void DevGuilds::TellActive(DevServer& server, const ActiveGain& gain) {
    if (gain.Guild == 0)
        return;
    DevState& state = server.State();
    // Read again instead of carried in the gain, so the members hear the totals as they stand now,
    // including other gains stored meanwhile.
    const auto record = Record(state, gain.Guild);
    if (!record)
        return;
    Orvex::Message::CommonMsg active;
    active.set_success(true);
    // Total first, then the points left to spend: 120 earned with 45 left is sent as "120,45".
    active.set_message(std::to_string(record->active()) + "," +
                       std::to_string(record->leftactive()));
    Push(server, Members(state, gain.Guild), PushCommand(Orvex::Net::RPCCmd::GuildActive), active);
    if (gain.LevelRose)
        PushRecord(server, gain.Guild);
}

Orvex::Message::GuildRaidMsg DevGuilds::JoinRaid(DevServer& server, std::int64_t account) {
    DevState& state = server.State();
    Orvex::Message::GuildRaidMsg reply;
    std::uint32_t player = 0;
    // The command names an account, while guilds know characters: the account's character on this
    // server is taken. Without one, `player` stays 0 and the request ends in the refusal below.
    for (const DevCharacter& c : state.Characters(static_cast<std::uint32_t>(account))) {
        if (c.ServerId == server.Options().ServerId)
            player = c.Id;
    }
    const std::uint32_t guild = player != 0 ? GuildOf(state, player) : 0;
    // Taken before the joiner is added, so its raid member list may lack the joiner; the fighters
    // are therefore read again further down.
    const auto record = guild != 0 ? Record(state, guild) : std::nullopt;
    if (!record || !record->has_raid()) {
        reply.set_message("公会战未开启");
        return reply;
    }
    // OR IGNORE lets a fighter who sends the command again, after a reconnect for instance, get
    // the full reply instead of an error.
    state.Execute("INSERT OR IGNORE INTO guild_raid_fighters VALUES (?, ?)",
                  {std::int64_t{guild}, std::int64_t{player}});
    reply.set_success(true);
    reply.set_bossid(record->raid().bossid());
    reply.set_bossdifficulty(record->raid().bossdifficulty());
    reply.set_bosshp(record->raid().bosshp());
    std::vector<std::uint32_t> others;
    // The joiner appears in the reply's list but not in `others`, since the reply already tells
    // them everything the push would.
    for (std::uint32_t fighter : Fighters(state, guild)) {
        if (auto summary = PlayerRecords::Summary(state, fighter))
            *reply.add_members() = std::move(*summary);
        if (fighter != player)
            others.push_back(fighter);
    }
    Orvex::Message::GuildRaidMsg push;
    push.set_success(true);
    push.set_bosshp(record->raid().bosshp());
    // A joiner without a summary still causes the push; it then carries just the boss health.
    if (auto summary = PlayerRecords::Summary(state, player))
        *push.mutable_joineduser() = std::move(*summary);
    Push(server, others, PushCommand(Orvex::Net::RPCCmd::UpdateGuildRaid), push);
    return reply;
}

namespace {

void RegisterGuildRaidCommands(socket::SocketCommandRegistry& commands, DevServer& server) {
    // The message's id is ignored: the guild follows from the sender alone, so a client can't join
    // another guild's fight by naming it. The handler keeps a reference to `server`, which must
    // outlive the registered commands.
    commands.On<Orvex::Message::SingleIdMsg>(
        Orvex::Net::RPCCmd::JoinGuildRaid,
        [&server](const socket::SocketRequest& r, const Orvex::Message::SingleIdMsg&) {
            return DevGuilds::JoinRaid(server, r.Player);
        });
}

}  // namespace

DEVSERVER_SOCKET_COMMANDS(RegisterGuildRaidCommands);

}  // namespace devserver
