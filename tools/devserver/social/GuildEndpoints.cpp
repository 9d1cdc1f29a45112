// The guilds of contract "Guild": create (100 diamonds), look up, suggest and search; apply, list,
// accept and decline applicants (with pushes 30, 31 and 195); members; renaming (1000 diamonds) and
// the other texts (stored as sent; screens escape them), push 34; the boss fight started by a
// leader and the damage reports that lower the shared boss health, pushed to the other fighters as
// 23.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "data/core/MapEntries.h"
#include "data/social/GuildBossTable.h"
#include "devserver/state/PlayerRecords.h"
#include "data/core/PlayerTexts.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/http/ModeForm.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevRankings.h"
#include "devserver/socket/PushCommand.h"
#include "devserver/socket/SocketServerPart.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::GuildProto;
using Orvex::Data::MapEntries;
using Orvex::Data::SchemaCodec;
using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::CommonMsgWithParamList;
using Orvex::Message::GuildMemberMsg;
using Orvex::Message::GuildMsg;
using Orvex::Message::GuildRaidChestApplyMsg;
using Orvex::Message::GuildRaidMsg;

std::int64_t Now() {
    return platform::DateTime::UtcNow().ToUnixTimeSeconds();
}

// Reads a request field as a 32-bit id. The check comes before the cast, since -1 would otherwise
// become 4294967295, a valid-looking id. 0 passes, so callers must treat it as an id that may
// match nothing.
std::uint32_t Id(const DevRequest& request, const char* field) {
    const std::int64_t v = request.Int(field);
    if (v < 0 || v > 0xFFFFFFFFll)
        throw DevHttpError(400, std::string(field) + " is not an id");
    return static_cast<std::uint32_t>(v);
}

// Packs a whole record as JSON text into the param of a successful reply; used for guild records
// and, in Join, for the caller's own guild data.
CommonMsgWithParam WithRecord(const google::protobuf::Message& record) {
    CommonMsgWithParam reply;
    reply.set_success(true);
    reply.set_param(SchemaCodec::ToJson(record));
    return reply;
}

// Guild names and texts are capped in characters, not bytes; an avatar is the name of one of the
// badge sprites, far shorter than its cap.
constexpr std::size_t kNameChars = 7, kTextChars = 50, kAvatarChars = 32;
// Diamonds a founding and a renaming cost.
constexpr std::int64_t kFoundingPrice = 100, kRenamePrice = 1000;

// Counts characters in UTF-8 by skipping continuation bytes, whose top two bits are 10. "晨星" is 6
// bytes, but only the first byte of each character counts, giving 2. A name of seven Chinese
// characters takes 21 bytes and still fits kNameChars.
std::size_t Chars(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The caller's character and guild (0: none).
struct Caller {
    // A copy taken when the caller was read. Changes made later through DevGuilds::ChangeCharacter
    // do not show here.
    CharacterDataProto Record;
    std::uint32_t Guild = 0;
};

// The endpoints that change something call this inside their transaction, so that the guild and
// the diamonds they check are still the ones they then write to.
Caller Who(const DevRequest& request) {
    Caller c{ModeRecord::Read(request), 0};
    c.Guild = DevGuilds::GuildOf(request.State(), c.Record.id());
    return c;
}

// Owner, temporary owner and vice owners all count as leaders. This is enough to accept, decline
// and start a fight; ModifyInfo asks for the owner on top of it.
bool IsLeader(const GuildProto& guild, std::uint32_t player) {
    if (guild.owner() == player || guild.tempowner() == player)
        return true;
    return std::find(guild.viceowner().begin(), guild.viceowner().end(), player) !=
           guild.viceowner().end();
}

// The guild the caller leads; 400 when it names another, 403 when the caller does not lead it.
GuildProto LedGuild(const DevRequest& request, const Caller& caller) {
    auto guild = DevGuilds::Record(request.State(), caller.Guild);
    // The guild is tested first, so a caller whose guild has no record gets the same 403 as a
    // plain member, and the empty optional is never read.
    if (!guild || !IsLeader(*guild, caller.Record.id()))
        throw DevHttpError(403, "not a leader of a guild");
    return *guild;
}

// A member's entry in the guild lists.
GuildMemberMsg Entry(DevServer& server, std::uint32_t player) {
    GuildMemberMsg entry;
    entry.set_id(player);
    const auto record = PlayerRecords::Find(server.State(), player);
    // A member without a character record is still listed, with nothing but the id, so the list
    // keeps its full length.
    if (!record)
        return entry;
    entry.set_name(record->name());
    entry.set_avatar(record->avatar());
    entry.set_lv(record->currentlevel());
    entry.set_atk(static_cast<std::uint32_t>(DevRankings::CombatOf(*record)));
    entry.set_active(record->guilddata().active());
    if (record->has_lastlogin())
        *entry.mutable_lastlogintime() = record->lastlogin();
    auto* part = server.Part<socket::SocketServerPart>();
    // Online is judged by the account, not the character: one open connection of the account is
    // enough. Without a character, a socket part or a running socket the flag is left unset.
    if (const auto c = server.State().FindCharacter(player); c && part && part->Socket())
        entry.set_isonline(part->Socket()->ConnectionCount(c->AccountId) > 0);
    return entry;
}

// Makes a player a member and brings the player's own record in line. It opens no transaction and
// checks neither capacity nor an earlier membership, so callers must do both, as Create and Accept
// do.
void JoinGuild(DevState& state, std::uint32_t guild, const GuildProto& record,
               std::uint32_t player) {
    DevGuilds::AddMember(state, guild, player);
    // Drops the player's applications to every guild, not just this one, so that no other leader
    // can still accept a player who has a guild.
    state.Execute("DELETE FROM guild_applications WHERE player = ?", {std::int64_t{player}});
    DevGuilds::ChangeCharacter(state, player, [&](CharacterDataProto& r) {
        auto* own = r.mutable_guilddata();
        own->set_id(guild);
        // Name and level are copied into the member's record, so a later change of the guild has
        // to be written to each member as well; ModifyInfo does that for the name.
        own->set_name(record.name());
        own->set_level(record.level());
        // The isapplying map holds 0 for a pending application, 1 for an accepted one and -1 for a
        // declined one. Only an existing entry is turned to 1: a founder or a seated sample member
        // never applied and gets none.
        if (MapEntries::Contains(own->isapplying(), guild))
            MapEntries::Set(own->mutable_isapplying(), guild, 1);
        // Each join sets the attempts to the full number, whatever was left before.
        r.set_guildbossfightchance(Orvex::Config::GuildBossTable::GUILDBOSSFIGHTCHANCE);
    });
}

// A new member's boss fight attempts, told by push 194.
void PushFightChance(DevServer& server, std::uint32_t player) {
    // Reads the record afresh, so it has to be called after the transaction of the join; before
    // it, the old number would be sent.
    const auto record = PlayerRecords::Find(server.State(), player);
    if (!record)
        return;
    CommonMsg chances;
    chances.set_success(true);
    chances.set_message(std::to_string(record->guildbossfightchance()));
    DevGuilds::Push(server, {player}, PushCommand(Orvex::Net::RPCCmd::SyncGuildBossFightChance),
                    chances);
}

CommonMsgWithParam Create(const DevRequest& request) {
    const std::string& name = request.Text("name");
    const std::string& avatar = request.Text("avatar");
    DevState& state = request.State();
    std::uint32_t founder = 0;
    // The checks run from the caller's state over the texts to the price and the taken name, and
    // the first that fails decides the message. Each Refusal ends the transaction with nothing
    // stored and leaves reply.success() false.
    const auto reply = Transact<CommonMsgWithParam>(state, [&](CommonMsgWithParam& reply) {
        const Caller caller = Who(request);
        if (caller.Guild != 0)
            throw Refusal{"已经加入公会"};
        if (name.empty())
            throw Refusal{"公会名不能为空"};
        if (Chars(name) > kNameChars)
            throw Refusal{"公会名过长"};
        if (Chars(avatar) > kAvatarChars)
            throw Refusal{"内容过长"};
        if (!Orvex::Data::IsPrintableText(name) || !Orvex::Data::IsPrintableText(avatar))
            throw Refusal{"内容包含非法字符"};
        // Exactly 100 diamonds are enough and leave 0.
        if (caller.Record.diamond() < kFoundingPrice)
            throw Refusal{"钻石不足"};
        // Looked up in the same transaction as the insert, so no other founding can take the name
        // between the two.
        if (!state.Select("SELECT 1 FROM guilds WHERE name = ?", {name}).empty())
            throw Refusal{"公会名已存在"};
        founder = caller.Record.id();
        // The price is taken before the guild exists, which is sound only because both writes
        // share the transaction: if the insert fails, the diamonds come back.
        DevGuilds::ChangeCharacter(state, founder, [](CharacterDataProto& r) {
            r.set_diamond(r.diamond() - kFoundingPrice);
        });
        state.Execute(
            "INSERT INTO guilds (name, avatar, owner, content, created) VALUES (?, ?, ?, ?, ?)",
            {name, avatar, std::int64_t{founder}, std::int64_t{DevGuilds::kCapacity}, Now()});
        // Has to follow the INSERT directly, since an insert made by JoinGuild or another call
        // would change the last id.
        const auto guild = static_cast<std::uint32_t>(state.LastInsertId());
        JoinGuild(state, guild, *DevGuilds::Record(state, guild), founder);
        // Read again after the join, because the record fetched for JoinGuild was built before the
        // founder was a member.
        reply = WithRecord(*DevGuilds::Record(state, guild));
    });
    if (reply.success())
        PushFightChance(request.Server(), founder);
    return reply;
}

CommonMsgWithParam GetInfo(const DevRequest& request) {
    // Needs a session but no guild: any signed-in player can look up any guild by its id.
    request.RequireSession();
    const auto record = DevGuilds::Record(request.State(), Id(request, "guildId"));
    return record ? WithRecord(*record) : RefusedReply<CommonMsgWithParam>("公会不存在");
}

// The sample guilds of a client run, into a state that never held a guild: no members, owners
// outside the character ids, two with equal activity.
void SeedSampleGuilds(DevServer& server) {
    DevState& state = server.State();
    if (!state.Select("SELECT done FROM guilds_seeded").empty())
        return;
    // The mark is set before the check for existing guilds. A state that already holds a guild is
    // thereby marked as done and will not be seeded later, even if its guilds disappear.
    state.Execute("INSERT INTO guilds_seeded (done) VALUES (1)");
    if (!state.Select("SELECT id FROM guilds LIMIT 1").empty())
        return;
    static constexpr const char* kNames[] = {"晨星", "铁壁", "苍狼", "赤焰", "银月",
                                             "青松", "雷鸣", "白鹭", "黑岩", "金穗"};
    // Paired with the names by index. The two values of 4800 let the second sort key of
    // GetSuggested show: of those guilds the lower id comes first.
    static constexpr std::int64_t kActive[] = {5200, 4800, 4800, 3600, 2500,
                                               1800, 1200, 900,  400,  100};
    // The badges repeat after six: indexes 0 to 5 give Guild_1 to Guild_6, and 6 to 9 give Guild_1
    // to Guild_4. Owner 0 marks a guild without an owner, which SeatSampleMember looks for.
    for (int i = 0; i < 10; ++i)
        state.Execute(
            "INSERT INTO guilds (name, avatar, recruit, owner, content, active, created) VALUES "
            "(?, ?, ?, ?, ?, ?, ?)",
            {std::string(kNames[i]), "Guild_" + std::to_string(i % 6 + 1), std::string("欢迎加入"),
             std::int64_t{0}, std::int64_t{DevGuilds::kCapacity}, kActive[i], Now()});
    // The inserts above set the activity but no level, so each guild is passed to SyncLevel once
    // all rows exist.
    for (const auto& row : state.Select("SELECT id FROM guilds"))
        DevGuilds::SyncLevel(server, static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])));
}

GuildMsg GetSuggested(const DevRequest& request) {
    request.RequireSession();
    DevState& state = request.State();
    // Must come before the query, so that the first request of a sample run already finds the
    // guilds.
    DevGuilds::SeedSample(request.Server());
    GuildMsg reply;
    // The ten most active guilds, with the lower id first among equals, so the order is the same
    // on each call.
    for (const auto& row :
         state.Select("SELECT id FROM guilds ORDER BY active DESC, id ASC LIMIT 10")) {
        if (auto g = DevGuilds::Record(state,
                                       static_cast<std::uint32_t>(std::get<std::int64_t>(row[0]))))
            *reply.add_guilds() = std::move(*g);
    }
    return reply;
}

CommonMsgWithParam Join(const DevRequest& request) {
    const std::uint32_t guild = Id(request, "guildId");
    DevState& state = request.State();
    std::uint32_t applicant = 0;
    std::vector<std::uint32_t> leaders;
    // All checks and both writes, the application row and the applicant's own counters, share one
    // transaction, so a refused attempt does not use up one of the day's applications.
    const auto reply = Transact<CommonMsgWithParam>(state, [&](CommonMsgWithParam& reply) {
        const Caller caller = Who(request);
        const auto record = DevGuilds::Record(state, guild);
        if (!record)
            throw Refusal{"公会不存在"};
        if (caller.Guild != 0)
            throw Refusal{"已经加入公会"};
        const auto& own = caller.Record.guilddata();
        const std::int64_t now = Now();
        // The wait is over in the very second it names: a time equal to now no longer blocks.
        if (own.has_nextrequesttime() && own.nextrequesttime().seconds() > now)
            throw Refusal{"暂时不能申请"};
        if (own.applycount() >= DevGuilds::kMaxApplicationsPerDay)
            throw Refusal{"今日申请次数已满"};
        // An application blocks another to the same guild for kApplicationSeconds. One sent at
        // second 1000 blocks while now is below 1000 plus that span. GetApplicants and Application
        // use the same limit from the other side (time > now minus the span), so a player can
        // apply again exactly when the old application stops being listed.
        if (const auto* sent = MapEntries::Find(own.requesttimes(), guild);
            sent != nullptr && sent->value().seconds() + DevGuilds::kApplicationSeconds > now)
            throw Refusal{"已经申请过了"};
        applicant = caller.Record.id();
        // An expired row is not deleted when it runs out, hence the REPLACE for a renewed
        // application.
        state.Execute("INSERT OR REPLACE INTO guild_applications VALUES (?, ?, ?)",
                      {std::int64_t{guild}, std::int64_t{applicant}, now});
        Orvex::Data::GuildDataProto applied;
        DevGuilds::ChangeCharacter(state, applicant, [&](CharacterDataProto& r) {
            auto* g = r.mutable_guilddata();
            g->set_applycount(g->applycount() + 1);
            g->mutable_lastapplytime()->set_seconds(now);
            google::protobuf::Timestamp stamp;
            stamp.set_seconds(now);
            MapEntries::Set(g->mutable_requesttimes(), guild, stamp);
            MapEntries::Set(g->mutable_isapplying(), guild, 0);
            // Copied after the last change, so the reply shows the guild data just as it is
            // stored.
            applied = *g;
        });
        reply = WithRecord(applied);
        // The recipients are collected while the guild record is at hand; the push itself waits
        // until the application is stored.
        leaders.assign(record->viceowner().begin(), record->viceowner().end());
        leaders.push_back(record->owner());
    });
    if (!reply.success())
        return reply;
    CommonMsg notice;
    notice.set_success(true);
    notice.set_message(std::to_string(applicant));
    DevGuilds::Push(request.Server(), leaders, PushCommand(Orvex::Net::RPCCmd::GuildNewApplicant),
                    notice);
    return reply;
}

GuildMsg GetApplicants(const DevRequest& request) {
    const std::uint32_t guild = Id(request, "guildId");
    const std::int64_t start = request.Int("start");
    const Caller caller = Who(request);
    // Membership is enough to read the list; accepting or declining needs a leader.
    if (caller.Guild != guild)
        throw DevHttpError(403, "not a member of the guild");
    GuildMsg reply;
    // SQLite takes an OFFSET only together with a LIMIT, and LIMIT -1 means no limit. With 3 live
    // applications a start of 2 returns the last one, and a negative start counts as 0. Expired
    // applications are filtered out by time, not removed.
    const auto rows = request.State().Select(
        "SELECT player FROM guild_applications WHERE guild = ? AND time > ? ORDER BY time, rowid "
        "LIMIT -1 OFFSET ?",
        {std::int64_t{guild}, Now() - DevGuilds::kApplicationSeconds,
         std::max<std::int64_t>(start, 0)});
    for (const auto& row : rows)
        *reply.add_members() =
            Entry(request.Server(), static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])));
    return reply;
}

// The live application of other to the caller's guild, which the caller leads.
GuildProto Application(const DevRequest& request, const Caller& caller, std::uint32_t other) {
    // Leadership is checked first, so someone who is not a leader gets 403 and learns nothing
    // about whether the application exists.
    GuildProto guild = LedGuild(request, caller);
    // An expired application counts as none and gives 404, even though its row may still be
    // stored.
    if (request.State()
            .Select("SELECT 1 FROM guild_applications WHERE guild = ? AND player = ? AND time > ?",
                    {std::int64_t{guild.id()}, std::int64_t{other},
                     Now() - DevGuilds::kApplicationSeconds})
            .empty())
        throw DevHttpError(404, "no such application");
    return guild;
}

CommonMsgWithParamList Accept(const DevRequest& request) {
    const std::uint32_t other = Id(request, "otherId");
    request.TextOr("oneKey", "false");
    DevState& state = request.State();
    GuildProto guild;
    bool elsewhere = false;
    const auto reply = Transact<CommonMsgWithParamList>(state, [&](CommonMsgWithParamList& reply) {
        const Caller caller = Who(request);
        guild = Application(request, caller, other);
        // Content is the guild's capacity: at 30 members of 30 the next one is refused. The member
        // count comes from the record read in this transaction, so two accepts at once cannot both
        // take the last place.
        if (static_cast<std::uint32_t>(guild.members_size()) >= guild.content())
            throw Refusal{"公会成员已满"};
        if (DevGuilds::GuildOf(state, other) != 0) {
            // Set before the throw because it has to outlive it: the refusal undoes what the
            // transaction did, while this local flag stays and triggers the clean-up below.
            elsewhere = true;
            throw Refusal{"对方已加入其他公会"};
        }
        JoinGuild(state, guild.id(), guild, other);
        reply.add_param(std::to_string(other));
    });
    if (elsewhere) {
        // The applicant has joined another guild: its applications go (the refusal stored nothing).
        state.Execute("DELETE FROM guild_applications WHERE player = ?", {std::int64_t{other}});
    }
    if (!reply.success())
        return reply;
    // Three pushes follow, after the join is stored: the acceptance with the guild's id and name
    // to the applicant, the applicant's fight attempts, and the guild's new record. PushRecord is
    // given only the id, so it has to come after the transaction.
    CommonMsgWithParam accepted;
    accepted.set_success(true);
    accepted.set_message(std::to_string(guild.id()));
    accepted.set_param(guild.name());
    DevGuilds::Push(request.Server(), {other}, PushCommand(Orvex::Net::RPCCmd::GuildAccept),
                    accepted);
    PushFightChance(request.Server(), other);
    DevGuilds::PushRecord(request.Server(), guild.id());
    return reply;
}

CommonMsg Decline(const DevRequest& request) {
    const std::uint32_t other = Id(request, "otherId");
    request.TextOr("oneKey", "false");
    DevState& state = request.State();
    std::uint32_t guild = 0;
    const auto reply = Transact<CommonMsg>(state, [&](CommonMsg&) {
        guild = Application(request, Who(request), other).id();
        state.Execute("DELETE FROM guild_applications WHERE guild = ? AND player = ?",
                      {std::int64_t{guild}, std::int64_t{other}});
        // Only the mark is set to -1. The time stamp in requesttimes stays, so Join goes on
        // refusing this player for this guild until the declined application would have expired.
        DevGuilds::ChangeCharacter(state, other, [&](CharacterDataProto& r) {
            MapEntries::Set(r.mutable_guilddata()->mutable_isapplying(), guild, -1);
        });
    });
    CommonMsg declined;
    declined.set_success(true);
    declined.set_message(std::to_string(guild));
    DevGuilds::Push(request.Server(), {other}, PushCommand(Orvex::Net::RPCCmd::GuildDecline),
                    declined);
    return reply;
}

GuildMsg GetMembers(const DevRequest& request) {
    const std::uint32_t guild = Id(request, "guildId");
    const Caller caller = Who(request);
    GuildMsg reply;
    // A caller from outside gets an empty list, not an error, unlike in GetApplicants.
    if (caller.Guild != guild)
        return reply;
    for (std::uint32_t member : DevGuilds::Members(request.State(), guild))
        *reply.add_members() = Entry(request.Server(), member);
    return reply;
}

GuildMsg GetSomeMember(const DevRequest& request) {
    const Caller caller = Who(request);
    GuildMsg reply;
    const auto members = DevGuilds::Members(request.State(), caller.Guild);
    // The field may be sent several times, and the answer keeps that order. An id that is not a
    // member of the caller's guild is left out silently, while an id sent twice is answered twice.
    for (const std::string& text : request.All("otherId")) {
        std::uint32_t id = 0;
        // std::stoul throws for text without a leading number and for a number out of its range;
        // both become a 400 for the whole request.
        try {
            id = static_cast<std::uint32_t>(std::stoul(text));
        } catch (const std::exception&) {
            throw DevHttpError(400, "otherId is not an id");
        }
        if (std::find(members.begin(), members.end(), id) != members.end())
            *reply.add_members() = Entry(request.Server(), id);
    }
    return reply;
}

CommonMsg ModifyInfo(const DevRequest& request) {
    const std::uint32_t guildId = Id(request, "guildId");
    const std::string& type = request.Text("type");
    const std::string& text = request.Text("msg");
    DevState& state = request.State();
    // Becomes true only on the last line of a rename, so the early returns for the other texts
    // skip the push below.
    bool renamed = false;
    const auto reply = Transact<CommonMsg>(state, [&](CommonMsg&) {
        const Caller caller = Who(request);
        if (caller.Guild != guildId)
            throw Refusal{"不是本公会成员"};
        const GuildProto guild = LedGuild(request, caller);
        // The name, notices and emblem are the owner's page: vice and temporary owners see the
        // members' one.
        if (guild.owner() != caller.Record.id())
            throw Refusal{"只有会长可以修改"};
        // A broadcast is bounded like the notices and kept nowhere: no screen reads it back.
        static const std::map<std::string, std::string> columns{{"name", "name"},
                                                                {"avatar", "avatar"},
                                                                {"notice", "notice"},
                                                                {"recruit", "recruit"},
                                                                {"broadcast", ""}};
        // The type from the request only selects an entry. The column name that goes into the
        // UPDATE below comes from this map and never from the request, because a column cannot be
        // bound as a parameter. An unknown type is refused here.
        const auto column = columns.find(type);
        if (column == columns.end())
            throw Refusal{"无法修改"};
        // The cap depends on the type: 7 characters for a name, 32 for an avatar, 50 for the rest,
        // the broadcast included.
        if (Chars(text) > (type == "name"     ? kNameChars
                           : type == "avatar" ? kAvatarChars
                                              : kTextChars))
            throw Refusal{"内容过长"};
        // A notice may break lines; no name, avatar or text holds what does not print as itself.
        if (!Orvex::Data::IsPrintableText(text, type == "notice" || type == "recruit"))
            throw Refusal{"内容包含非法字符"};
        // A plain return ends the transaction normally, so a broadcast that passed the checks is
        // answered with success although nothing is written.
        if (column->second.empty())
            return;
        // Only the name costs diamonds. The price is taken in the same transaction as the UPDATE,
        // so a rename that fails costs nothing; 1000 diamonds are just enough, 999 are refused.
        if (type == "name") {
            if (caller.Record.diamond() < kRenamePrice)
                throw Refusal{"钻石不足"};
            DevGuilds::ChangeCharacter(state, caller.Record.id(), [](CharacterDataProto& r) {
                r.set_diamond(r.diamond() - kRenamePrice);
            });
        }
        state.Execute("UPDATE guilds SET " + column->second + " = ? WHERE id = ?",
                      {text, std::int64_t{guildId}});
        if (type != "name")
            return;
        // JoinGuild copied the name into each member's record; without this loop the members would
        // keep the old one.
        for (std::uint32_t member : DevGuilds::Members(state, guildId)) {
            DevGuilds::ChangeCharacter(state, member, [&](CharacterDataProto& r) {
                r.mutable_guilddata()->set_name(text);
            });
        }
        renamed = true;
    });
    if (renamed) {
        CommonMsg notice;
        notice.set_success(true);
        notice.set_message(text);
        DevGuilds::Push(request.Server(), DevGuilds::Members(state, guildId),
                        PushCommand(Orvex::Net::RPCCmd::GuildName), notice);
    }
    return reply;
}

// The guild's fight against its current boss at the difficulty, at the set-up's full health, with
// no fighters nor damage yet; inside the caller's transaction.
void StartFight(DevServer& server, const GuildProto& guild, std::int64_t difficulty) {
    const auto bosses = ServerTable<Orvex::Config::GuildBossTable>(server);
    float hp = 0;
    // An unknown boss or difficulty makes the table lookup throw. It is turned into a Refusal
    // before anything is written, so the caller gets an answer with the reason.
    try {
        const auto& row = bosses->GetBossConfigByID(guild.currentbossid());
        // The clamp keeps the narrowing to 32 bits from wrapping: 5000000000 becomes 1048576,
        // where a bare cast would give 705032704. Negative values all become -1.
        const auto& setup = Orvex::Config::GuildBossTable::GetBossDifficultyConfig(
            row, static_cast<std::int32_t>(std::clamp<std::int64_t>(difficulty, -1, 1 << 20)));
        // A ratio of 2.5 gives two and a half times the base health; a ratio of 0 or less counts
        // as 1, so a boss never starts without health.
        hp = DevGuilds::kBossBaseHp * (setup.hpratio() > 0.0f ? setup.hpratio() : 1.0f);
    } catch (const std::exception& e) {
        throw Refusal{e.what()};
    }
    DevState& state = server.State();
    // Current and initial health start out equal. Report lowers only boss_hp, so boss_init_hp
    // keeps the full value for the whole fight.
    state.Execute(
        "UPDATE guilds SET raid = 1, boss_difficulty = ?, boss_hp = ?, boss_init_hp = ? WHERE "
        "id = ?",
        {difficulty, static_cast<double>(hp), static_cast<double>(hp), std::int64_t{guild.id()}});
    // Fighters and damage belong to a single fight; rows left from the last one would let its
    // fighters report against the new boss.
    state.Execute("DELETE FROM guild_raid_fighters WHERE guild = ?", {std::int64_t{guild.id()}});
    state.Execute("DELETE FROM guild_damage WHERE guild = ?", {std::int64_t{guild.id()}});
}

CommonMsg StartBossFight(const DevRequest& request) {
    const std::uint32_t guildId = Id(request, "guildId");
    const std::int64_t difficulty = request.Int("difficulty");
    DevState& state = request.State();
    const auto reply = Transact<CommonMsg>(state, [&](CommonMsg&) {
        const Caller caller = Who(request);
        if (caller.Guild != guildId)
            throw Refusal{"不是本公会成员"};
        // Any leader may start the fight, not just the owner.
        const GuildProto guild = LedGuild(request, caller);
        // A boss fight under way or won stays until the paid reset ("ResetBossFight") ends it: a
        // start neither refills a won boss's chest nor restarts a running fight for free.
        if (guild.has_raid())
            throw Refusal{"公会战已开启"};
        StartFight(request.Server(), guild, difficulty);
    });
    if (reply.success())
        DevGuilds::PushRecord(request.Server(), guildId);
    return reply;
}

// A fighter's report: the record's total damage off the shared boss health (never below 0), the
// record kept, the reporter out of the fight, and the others told by push 23.
CommonMsgWithParam Report(const DevRequest& request) {
    // The boss id is only checked for being an id. The boss that counts is the one in the guild's
    // raid, written into the record below.
    Id(request, "bossid");
    auto damage = ModeForm::Read<Orvex::Data::GuildFightRecordProto>(request, "damage");
    // The battle records are optional. They are parsed if sent, but their contents are not used
    // further.
    for (const char* field : {"battleRecord", "battleRecordVs"})
        ModeForm::ReadIfSent<Orvex::DataStructs::DetailPlayerBattleInfo>(request, field);
    // NaN has to be stopped here: std::max(0.0f, NaN) gives 0, so such a report would fell the
    // boss at once. A total damage of 0 is allowed and still costs an attempt.
    if (!std::isfinite(damage.totaldamage()) || damage.totaldamage() < 0.0f)
        throw DevHttpError(400, "damage holds no total damage");
    DevState& state = request.State();
    std::uint32_t guildId = 0;
    std::string name;
    float hp = 0.0f;
    std::optional<GuildRaidChestApplyMsg> chest;
    // The boss health is read and lowered in one transaction: reports that cross keep both hits.
    const auto reply = Transact<CommonMsgWithParam>(state, [&](CommonMsgWithParam& reply) {
        const Caller caller = Who(request);
        const auto guild = DevGuilds::Record(state, caller.Guild);
        // The reporter must be on the list of fighters. As each report takes its sender off that
        // list, one entry into the fight allows one report.
        const auto fighters = DevGuilds::Fighters(state, caller.Guild);
        const std::uint32_t self = caller.Record.id();
        if (!guild || !guild->has_raid() ||
            std::find(fighters.begin(), fighters.end(), self) == fighters.end())
            throw Refusal{"未加入战斗"};
        if (caller.Record.guildbossfightchance() <= 0)
            throw Refusal{"次数不足"};
        guildId = caller.Guild;
        name = caller.Record.name();
        // Player and boss in the record are overwritten with the server's own values, so the
        // stored record is credited to the caller whatever the form said.
        damage.set_id(self);
        damage.set_bossid(guild->raid().bossid());
        // Stops at 0: 500 health and 700 damage leave 0, not -200. The record keeps the full 700.
        hp = std::max(0.0f, guild->raid().bosshp() - damage.totaldamage());
        state.Execute("UPDATE guilds SET boss_hp = ? WHERE id = ?",
                      {static_cast<double>(hp), std::int64_t{guildId}});
        state.Execute(
            "INSERT OR REPLACE INTO guild_damage VALUES (?, ?, ?)",
            {std::int64_t{guildId}, std::int64_t{self}, DevBlob{damage.SerializeAsString()}});
        state.Execute("DELETE FROM guild_raid_fighters WHERE guild = ? AND player = ?",
                      {std::int64_t{guildId}, std::int64_t{self}});
        // Keeps the best single hit per boss and player: after 300, a report of 200 leaves 300 and
        // one of 450 stores 450. The score holds no guild, so it stays with the player across
        // guilds.
        state.Execute(
            "INSERT INTO guild_boss_scores VALUES (?, ?, ?) ON CONFLICT (boss, player) DO UPDATE "
            "SET score = MAX(score, excluded.score)",
            {std::int64_t{damage.bossid()}, std::int64_t{self},
             static_cast<std::int64_t>(
                 std::llround(std::min<double>(damage.totaldamage(), 9.0e18)))});
        // Taken inside the change, after the decrement, so the reply carries the number that was
        // stored.
        std::int32_t chances = 0;
        DevGuilds::ChangeCharacter(state, self, [&](CharacterDataProto& r) {
            r.set_guildbossfightchance(r.guildbossfightchance() - 1);
            chances = r.guildbossfightchance();
        });
        // The hit that fells the boss fills the chest with its difficulty's rewards, once.
        if (hp <= 0.0f && guild->raid().bosshp() > 0.0f) {
            // The condition looks at the health before and after this hit. From 500 to 0 fills the
            // chest; a fighter who reports after that finds 0 before and 0 after, and the chest
            // stays as it is.
            chest = DevGuilds::FillChest(request.Server(), guildId, guild->raid().bossid(),
                                         guild->raid().bossdifficulty());
        }
        reply.set_param(std::to_string(chances));
    });
    if (!reply.success())
        return reply;
    GuildRaidMsg push;
    push.set_success(true);
    push.set_bosshp(hp);
    push.set_damage(damage.totaldamage());
    // Tells the remaining fighters who has left the fight.
    push.set_quiteduser(damage.id());
    if (hp <= 0.0f)
        push.set_lasthitplayername(name);
    // The reporter was removed from the fighters in the transaction, so reading the list now
    // yields just the others.
    DevGuilds::Push(request.Server(), DevGuilds::Fighters(state, guildId),
                    PushCommand(Orvex::Net::RPCCmd::UpdateGuildRaid), push);
    // The chest goes to all members, including those who did not fight, because each of them may
    // apply for its items.
    if (chest) {
        DevGuilds::Push(request.Server(), DevGuilds::Members(state, guildId),
                        PushCommand(Orvex::Net::RPCCmd::SyncGuildReward), *chest);
    }
    return reply;
}

}  // namespace

// Does nothing unless the server runs with the SampleGuilds option, so callers need not check it
// themselves.
void DevGuilds::SeedSample(DevServer& server) {
    if (server.Options().SampleGuilds)
        SeedSampleGuilds(server);
}

void DevGuilds::SeatSampleMember(DevServer& server, std::uint32_t character) {
    SeedSample(server);
    DevState& state = server.State();
    std::uint32_t owner = 0;
    // Looks for the sample account's character on this server. Without one the owner stays 0 and
    // nobody is seated; if there are several, the last one listed is taken.
    for (const DevCharacter& c :
         state.Characters(state.FindOrCreateAccount("sample-fellow", "local")))
        if (c.ServerId == server.Options().ServerId)
            owner = c.Id;
    // The same order as in GetSuggested, so the guild chosen is the one at the top of the
    // suggestions.
    const auto first = state.Select("SELECT id FROM guilds ORDER BY active DESC, id ASC LIMIT 1");
    if (owner == 0 || first.empty() || GuildOf(state, character) != 0)
        return;
    const auto guildId = static_cast<std::uint32_t>(std::get<std::int64_t>(first[0][0]));
    // The owner's seat, the character's seat and the start of the fight are stored together or not
    // at all.
    state.Transaction([&] {
        auto guild = *Record(state, guildId);
        // Only the first call finds the guild without an owner. Later calls skip this step and
        // just add their character.
        if (guild.owner() == 0 && GuildOf(state, owner) == 0) {
            // Founded by the fellow and promoted as its members' contributions allow (then spent).
            state.Execute(
                "UPDATE guilds SET owner = ?, promoted = 1, content = ? WHERE id = ?",
                {std::int64_t{owner}, std::int64_t{kPromotedCapacity}, std::int64_t{guildId}});
            JoinGuild(state, guildId, guild, owner);
            // The local record is a copy from before the UPDATE. Without reading it again, the
            // check of ispromoted below would still see the old state.
            guild = *Record(state, guildId);
        }
        // Leaves out a top guild that was not promoted, for instance one founded by a player, so
        // the character is not put into it.
        if (!guild.ispromoted())
            return;
        JoinGuild(state, guildId, guild, character);
        // The owner opens the day's fight on the first difficulty, as the boss page's start does.
        if (!guild.has_raid())
            StartFight(server, guild, 0);
    });
}

}  // namespace devserver

using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::CommonMsgWithParamList;
using Orvex::Message::GuildMsg;

DEVSERVER_ENDPOINT(Game, "Guild", "Create", CommonMsgWithParam, devserver::Create);
DEVSERVER_ENDPOINT(Game, "Guild", "GetInfo", CommonMsgWithParam, devserver::GetInfo);
// Search shares the handler of GetInfo: it expects a guildId and finds one guild by id, not by
// name.
DEVSERVER_ENDPOINT(Game, "Guild", "Search", CommonMsgWithParam, devserver::GetInfo);
DEVSERVER_ENDPOINT(Game, "Guild", "GetSuggested", GuildMsg, devserver::GetSuggested);
DEVSERVER_ENDPOINT(Game, "Guild", "Join", CommonMsgWithParam, devserver::Join);
DEVSERVER_ENDPOINT(Game, "Guild", "GetApplicants", GuildMsg, devserver::GetApplicants);
DEVSERVER_ENDPOINT(Game, "Guild", "Accept", CommonMsgWithParamList, devserver::Accept);
DEVSERVER_ENDPOINT(Game, "Guild", "Decline", CommonMsg, devserver::Decline);
DEVSERVER_ENDPOINT(Game, "Guild", "GetMembers", GuildMsg, devserver::GetMembers);
DEVSERVER_ENDPOINT(Game, "Guild", "GetSomeMember", GuildMsg, devserver::GetSomeMember);
DEVSERVER_ENDPOINT(Game, "Guild", "ModifyInfo", CommonMsg, devserver::ModifyInfo);
DEVSERVER_ENDPOINT(Game, "Guild", "StartBossFight", CommonMsg, devserver::StartBossFight);
DEVSERVER_ENDPOINT(Game, "Guild", "Report", CommonMsgWithParam, devserver::Report);
