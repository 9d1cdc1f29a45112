// The guild membership requests of contract "Guild" beyond joining: leave (24 hours before the next
// application), kick (push 32 to the guild, the kicked member's notice flag), the notice
// confirmation, ownership transfer (push 192), vice owners (push 191), temporary ownership (push
// 199), contributions and promotion (push 193), the guild reward item, the boss fight reset (push 23
// without Success), dissolving, and the heart beat. Rights are checked here: the client's own gates
// are no boundary.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"
#include "devserver/state/PlayerRecords.h"
#include "devserver/state/DevCharacterRecord.h"
#include "data/core/ConfigsExtensions.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/socket/PushCommand.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::GuildProto;
using Orvex::Data::SchemaCodec;
using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::CommonMsgWithParamList;

constexpr std::int64_t kPromotePrice = 500;   // diamonds contributed in all
constexpr std::int64_t kResetActive = 16000;  // guild active points a boss reset spends
constexpr std::uint32_t kGuildRewardItem = Orvex::Config::ConfigsExtensions::GUILD_BOX_ID;
// Compared with the request's "type" in TempOwner, where any other value is refused.
constexpr std::int32_t kTempOwnerClaim = 3, kOwnerClaim = 10;
// 259200 seconds. ClaimAllowed refuses only below this, so an owner away for exactly three days
// already counts as away.
constexpr std::int64_t kClaimAwaySeconds = 3 * 24 * 3600;
constexpr std::size_t kClaimCandidates = 3;
constexpr std::int64_t kLeaveWaitSeconds = 24 * 3600;
// A bit of the character's kickmsg field, and also the text "2" in the message of the kick push.
constexpr std::uint32_t kKickNotice = 2;
// An int because it is compared with the int that viceowner_size() returns.
constexpr int kMaxViceOwners = 2;

std::int64_t Now() {
    return platform::DateTime::UtcNow().ToUnixTimeSeconds();
}

// Turns request text into a 32-bit id, or answers 400. Empty, non-numeric and overflowing text
// makes stoul throw, and the empty handler lets that fall through to the same 400 as a failed
// check.
std::uint32_t Id(const std::string& text, const char* field) {
    try {
        std::size_t used = 0;
        // stoul stops at the first character that is no digit, so the count it consumed must equal
        // the whole length: "12x" consumes 2 of 3 characters and is rejected.
        const unsigned long v = std::stoul(text, &used);
        if (used == text.size() && v <= 0xFFFFFFFFul)
            return static_cast<std::uint32_t>(v);
    } catch (const std::exception&) {
    }
    throw DevHttpError(400, std::string(field) + " is not an id");
}

// The caller's character and guild as read at one moment, held by value. Later SQL and
// ChangeCharacter calls do not alter it, and several handlers rely on that to know the members,
// ranks or totals from before their own writes.
struct Member {
    CharacterDataProto Record;
    GuildProto Guild;
};

// The caller and the guild it belongs to; 403 without one.
Member Caller(const DevRequest& request) {
    // The handlers that write call this inside their Transact body, so the rights are checked
    // against the state right beside the writes they guard.
    Member m{ModeRecord::Read(request), {}};
    const auto guild =
        DevGuilds::Record(request.State(), DevGuilds::GuildOf(request.State(), m.Record.id()));
    if (!guild)
        throw DevHttpError(403, "not a member of a guild");
    m.Guild = *guild;
    return m;
}

// True for the owner, the temporary owner and each vice owner. Acts reserved for the owner compare
// owner() directly instead.
bool Leads(const GuildProto& guild, std::uint32_t player) {
    return guild.owner() == player || guild.tempowner() == player ||
           std::find(guild.viceowner().begin(), guild.viceowner().end(), player) !=
               guild.viceowner().end();
}

bool Holds(const GuildProto& guild, std::uint32_t player) {
    return std::find(guild.members().begin(), guild.members().end(), player) !=
           guild.members().end();
}

// The membership of `player` ends: its guild fields cleared, the notice flags or-ed in.
void EndMembership(DevState& state, std::uint32_t player, std::uint32_t notice) {
    // The vice rank is a column of this row, so it ends with the membership. The guilds row is
    // untouched: a caller that removes the last member must delete the guild itself.
    state.Execute("DELETE FROM guild_members WHERE player = ?", {std::int64_t{player}});
    DevGuilds::ChangeCharacter(state, player, [&](CharacterDataProto& r) {
        auto* own = r.mutable_guilddata();
        own->set_id(0);
        own->set_name(std::string());
        own->set_level(0);
        own->set_active(0);
        // Or-ing keeps flags that are already set: 1 with notice 2 gives 3. A notice of 0 leaves
        // the field as it was, which suits a player who goes by choice.
        own->set_kickmsg(own->kickmsg() | notice);
    });
}

CommonMsgWithParam Leave(const DevRequest& request) {
    DevState& state = request.State();
    google::protobuf::Timestamp next;
    // Computed once before the body, so the stored time and the one in the reply are the same.
    next.set_seconds(Now() + kLeaveWaitSeconds);
    // Filled only when the body runs to its end. After a refusal it stays empty and no push is
    // sent.
    std::optional<GuildProto> left;
    const auto reply = Transact<CommonMsgWithParam>(state, [&](CommonMsgWithParam& reply) {
        const Member caller = Caller(request);
        // An owner may leave only as the sole member. With two or more, ownership has to be
        // transferred first, or the guild would be left with an owner outside it.
        if (caller.Guild.owner() == caller.Record.id() && caller.Guild.members_size() > 1)
            throw Refusal{"会长需先转让公会"};
        EndMembership(state, caller.Record.id(), 0);
        // Set here and not in EndMembership, because that is shared with Kick and Dissolve, and
        // members removed there get no waiting time.
        DevGuilds::ChangeCharacter(state, caller.Record.id(), [&](CharacterDataProto& r) {
            *r.mutable_guilddata()->mutable_nextrequesttime() = next;
        });
        // The guild and its level go with its last member only.
        if (caller.Guild.members_size() <= 1) {
            state.Execute("DELETE FROM guilds WHERE id = ?", {std::int64_t{caller.Guild.id()}});
            state.Execute("DELETE FROM guild_levels WHERE guild = ?",
                          {std::int64_t{caller.Guild.id()}});
        }
        left = caller.Guild;
        reply.set_message("已退出公会");
        reply.set_param(SchemaCodec::ToJson(next));
    });
    // The snapshot still counts the leaver, so more than one means somebody remains to be told.
    // With exactly one, the guild row has just been deleted.
    if (left && left->members_size() > 1)
        DevGuilds::PushRecord(request.Server(), left->id());
    return reply;
}

// Works in two passes: every id is checked before the first membership ends, so one bad id refuses
// the whole request with nobody removed.
CommonMsg Kick(const DevRequest& request) {
    DevState& state = request.State();
    std::vector<std::uint32_t> kicked, told;
    const auto reply = Transact<CommonMsg>(state, [&](CommonMsg& reply) {
        const Member caller = Caller(request);
        // The guild named in the request must be the caller's own; leading one guild gives no
        // rights over another.
        if (Id(request.Text("guildId"), "guildId") != caller.Guild.id() ||
            !Leads(caller.Guild, caller.Record.id()))
            throw DevHttpError(403, "not a leader of the guild");
        // The owner kicks any other member; a vice or temporary owner only members without a rank.
        const bool owner = caller.Guild.owner() == caller.Record.id();
        for (const std::string& text : request.All("id")) {
            const std::uint32_t id = Id(text, "id");
            // Refuses the owner, the caller's own id and anybody outside the guild. For a caller
            // who is not the owner it also refuses ranked members, so one vice owner cannot kick
            // another.
            if (id == caller.Guild.owner() || id == caller.Record.id() ||
                !Holds(caller.Guild, id) || (!owner && Leads(caller.Guild, id)))
                throw Refusal{"无法踢出该成员"};
            // A repeated id is kept once: 7, 7, 9 becomes 7, 9, so each membership ends once and
            // the push names each member once.
            if (std::find(kicked.begin(), kicked.end(), id) == kicked.end())
                kicked.push_back(id);
        }
        // Reached with an empty list when the request carries no "id" at all.
        if (kicked.empty())
            throw Refusal{"无法踢出该成员"};
        for (std::uint32_t id : kicked)
            EndMembership(state, id, kKickNotice);
        // Taken from the snapshot, so the kicked members are still in the list and hear of it as
        // well.
        told.assign(caller.Guild.members().begin(), caller.Guild.members().end());
        reply.set_message("已踢出");
    });
    // The body never sets success itself, so the flag comes from Transact. Pushes wait for it, so
    // members are not told of a change that was refused.
    if (!reply.success())
        return reply;
    CommonMsgWithParamList notice;
    notice.set_success(true);
    notice.set_message(std::to_string(kKickNotice));
    for (std::uint32_t id : kicked)
        notice.add_param(std::to_string(id));
    DevGuilds::Push(request.Server(), told, PushCommand(Orvex::Net::RPCCmd::GuildKickOut), notice);
    return reply;
}

// Works on the character alone and does not go through Caller, since a kicked player has no guild
// any more and would get a 403 there.
CommonMsg KickMsgConfirm(const DevRequest& request) {
    return Transact<CommonMsg>(
        request, [](CharacterDataProto& r, CommonMsg&) { r.mutable_guilddata()->set_kickmsg(0); });
}

// The owner's act on another member "otherId": 403 for anybody but the owner; none (refused)
// when the other is no fellow member.
std::optional<std::uint32_t> OwnersTarget(const DevRequest& request, const Member& caller) {
    // Parsed before the rank check, so a malformed id answers 400 whoever asks.
    const std::uint32_t other = Id(request.Text("otherId"), "otherId");
    if (caller.Guild.owner() != caller.Record.id())
        throw DevHttpError(403, "not the owner of the guild");
    // The owner's own id counts as no target, so ownership cannot be transferred to oneself and
    // the owner cannot become vice owner.
    if (!Holds(caller.Guild, other) || other == caller.Record.id())
        return std::nullopt;
    return other;
}

CommonMsg Transfer(const DevRequest& request) {
    DevState& state = request.State();
    std::uint32_t other = 0;
    std::vector<std::uint32_t> told;
    const auto reply = Transact<CommonMsg>(state, [&](CommonMsg& reply) {
        const Member caller = Caller(request);
        const auto target = OwnersTarget(request, caller);
        if (!target)
            throw Refusal{"对方不是本公会成员"};
        other = *target;
        // Only the owner column changes; the former owner stays a member, so the member list of
        // the snapshot still holds for the push.
        state.Execute("UPDATE guilds SET owner = ? WHERE id = ?",
                      {std::int64_t{other}, std::int64_t{caller.Guild.id()}});
        told.assign(caller.Guild.members().begin(), caller.Guild.members().end());
        reply.set_message("已转让公会");
    });
    if (!reply.success())
        return reply;
    CommonMsg pushed;
    pushed.set_success(true);
    // The push carries the new owner's id as its message text.
    pushed.set_message(std::to_string(other));
    DevGuilds::Push(request.Server(), told, PushCommand(Orvex::Net::RPCCmd::TransferGuild), pushed);
    return reply;
}

// One request both appoints and dismisses: it flips the target's vice flag, then sends the members
// the complete new list of vice owners.
CommonMsg GiveVice(const DevRequest& request) {
    DevState& state = request.State();
    std::optional<GuildProto> guild;
    const auto reply = Transact<CommonMsg>(state, [&](CommonMsg& reply) {
        const Member caller = Caller(request);
        const auto target = OwnersTarget(request, caller);
        if (!target)
            throw Refusal{"对方不是本公会成员"};
        const std::uint32_t other = *target;
        const bool appointing =
            std::find(caller.Guild.viceowner().begin(), caller.Guild.viceowner().end(), other) ==
            caller.Guild.viceowner().end();
        // The limit applies to appointing only. With two vice owners a third is refused, while
        // naming one of the two still dismisses that one.
        if (appointing && caller.Guild.viceowner_size() >= kMaxViceOwners)
            throw Refusal{"副会长已满"};
        // Flips the flag in place: 0 becomes 1 and 1 becomes 0.
        state.Execute("UPDATE guild_members SET vice = 1 - vice WHERE player = ?",
                      {std::int64_t{other}});
        // Read again after the update, because the caller's snapshot still holds the old vice
        // owners.
        guild = DevGuilds::Record(state, caller.Guild.id());
        reply.set_message("操作成功");
    });
    if (!reply.success())
        return reply;
    CommonMsgWithParamList pushed;
    pushed.set_success(true);
    for (std::uint32_t vice : guild->viceowner())
        pushed.add_param(std::to_string(vice));
    std::vector<std::uint32_t> told(guild->members().begin(), guild->members().end());
    DevGuilds::Push(request.Server(), told, PushCommand(Orvex::Net::RPCCmd::GiveVice), pushed);
    return reply;
}

std::vector<std::uint32_t> MembersOf(const GuildProto& guild) {
    return {guild.members().begin(), guild.members().end()};
}

// Type 3: a leader takes the empty temporary ownership. Type 10: the temporary owner becomes the
// owner. Push 199 to the guild.
// The claim's conditions as the member page shows them: the leader away three days, and among
// more than three other members the caller's activity at least the third-highest.
bool ClaimAllowed(DevState& state, const GuildProto& guild, std::uint32_t self) {
    const auto leader = PlayerRecords::Find(state, guild.owner());
    // An owner without a record or without a recorded login cannot be shown to be away, so the
    // claim is denied.
    if (!leader || !leader->has_lastlogin() ||
        Now() - leader->lastlogin().seconds() < kClaimAwaySeconds)
        return false;
    std::vector<std::uint32_t> actives;
    std::uint32_t mine = 0;
    for (std::uint32_t member : guild.members()) {
        if (member == guild.owner())
            continue;
        const auto record = PlayerRecords::Find(state, member);
        // A member without a record counts as activity 0 but still takes a place in the ranking.
        const std::uint32_t active = record ? record->guilddata().active() : 0;
        actives.push_back(active);
        if (member == self)
            mine = active;
    }
    std::sort(actives.begin(), actives.end(), std::greater<>());
    // With three or fewer members besides the owner, anyone may claim, and that test also keeps
    // the index in range. Otherwise the third-highest value is the bar: for 90, 70, 50, 20 it is
    // 50, so 50 passes, ties included, and 20 does not.
    return actives.size() <= kClaimCandidates || mine >= actives[kClaimCandidates - 1];
}

CommonMsg TempOwner(const DevRequest& request) {
    const std::int64_t type = request.Int("type");
    DevState& state = request.State();
    GuildProto guild;
    std::uint32_t owner = 0, temp = 0;
    const auto reply = Transact<CommonMsg>(state, [&](CommonMsg& reply) {
        const Member caller = Caller(request);
        const std::uint32_t self = caller.Record.id();
        guild = caller.Guild;
        owner = guild.owner();
        temp = guild.tempowner();
        // Applies to both types, so the temporary owner can take over fully only while the owner
        // still counts as away.
        if (!ClaimAllowed(state, guild, self))
            throw Refusal{"无法操作"};
        // With no temporary owner and the owner excluded, Leads can only be true for a vice owner
        // here. Example: owner 5, temporary owner 0, and vice owner 8 sends type 3, which gives
        // owner 5 and temporary owner 8.
        if (type == kTempOwnerClaim && temp == 0 && Leads(guild, self) && owner != self) {
            temp = self;
        } else if (type == kOwnerClaim && temp == self) {
            // Continuing that example, 8 sends type 10 and the result is owner 8, temporary owner
            // 0. The temporary post is emptied so that it can be claimed again.
            owner = self;
            temp = 0;
        } else {
            throw Refusal{"无法操作"};
        }
        // Both columns are written in one statement whichever branch ran; the one that did not
        // change gets its old value back.
        state.Execute("UPDATE guilds SET owner = ?, temp_owner = ? WHERE id = ?",
                      {std::int64_t{owner}, std::int64_t{temp}, std::int64_t{guild.id()}});
        reply.set_message("操作成功");
    });
    if (!reply.success())
        return reply;
    CommonMsgWithParamList pushed;
    pushed.set_success(true);
    // The receiver tells these apart by position: guild id, owner, temporary owner.
    for (std::uint32_t v : {guild.id(), owner, temp})
        pushed.add_param(std::to_string(v));
    DevGuilds::Push(request.Server(), MembersOf(guild),
                    PushCommand(Orvex::Net::RPCCmd::GuildTempOwner), pushed);
    return reply;
}

// Diamonds toward the promotion; Param is the new balance.
CommonMsgWithParam Contribute(const DevRequest& request) {
    const std::int64_t amount = request.Int("cntr");
    DevState& state = request.State();
    GuildProto guild;
    std::uint32_t self = 0;
    const auto reply = Transact<CommonMsgWithParam>(state, [&](CommonMsgWithParam& reply) {
        const Member caller = Caller(request);
        if (caller.Guild.ispromoted())
            throw Refusal{"公会已经晋升过了"};
        // Zero and negative amounts are refused along with amounts above the balance; a negative
        // one would add diamonds when subtracted below.
        if (amount <= 0 || amount > caller.Record.diamond())
            throw Refusal{"钻石不足"};
        // This snapshot predates the insert below, which the total for the push depends on.
        guild = caller.Guild;
        self = caller.Record.id();
        std::int64_t balance = 0;
        DevGuilds::ChangeCharacter(state, self, [&](CharacterDataProto& r) {
            r.set_diamond(r.diamond() - amount);
            balance = r.diamond();
        });
        // One row per guild and player: a first contribution inserts it, later ones add to the
        // amount.
        state.Execute(
            "INSERT INTO guild_contributions VALUES (?, ?, ?) ON CONFLICT (guild, player) DO "
            "UPDATE SET amount = amount + excluded.amount",
            {std::int64_t{guild.id()}, std::int64_t{self}, amount});
        reply.set_param(std::to_string(balance));
    });
    if (!reply.success())
        return reply;
    // The members hear the contributor's new total (push 193, not promoted).
    Orvex::Data::GuildRaidChestProto pushed;
    // Starts from the new amount because the snapshot lacks it: an earlier 120 plus 80 now gives
    // 200. Reading the guild again after the insert would count the 80 twice.
    std::int64_t total = amount;
    for (const auto& entry : guild.contribution())
        if (entry.key() == self)
            total += entry.value();
    // The id stays unset in this push; Promote sends the same message type with id 1 and no
    // entries.
    auto* entry = pushed.add_rewards();
    entry->set_key(self);
    entry->set_value(total);
    DevGuilds::Push(request.Server(), MembersOf(guild),
                    PushCommand(Orvex::Net::RPCCmd::SyncGuildPromote), pushed);
    return reply;
}

// A leader promotes the guild once the contributions reach 500: capacity 30, push 193 with ID 1.
CommonMsg Promote(const DevRequest& request) {
    DevState& state = request.State();
    GuildProto guild;
    const auto reply = Transact<CommonMsg>(state, [&](CommonMsg& reply) {
        const Member caller = Caller(request);
        if (!Leads(caller.Guild, caller.Record.id()))
            throw DevHttpError(403, "not a leader of the guild");
        // Sums over all contributors, so 200 from one and 300 from another reach the price of 500
        // exactly, which is enough.
        std::int64_t total = 0;
        for (const auto& entry : caller.Guild.contribution())
            total += entry.value();
        if (caller.Guild.ispromoted() || total < kPromotePrice)
            throw Refusal{"贡献不足"};
        guild = caller.Guild;
        // The promoted flag also closes Contribute, so no further contributions are taken once the
        // rows below are deleted.
        state.Execute("UPDATE guilds SET promoted = 1, content = ? WHERE id = ?",
                      {std::int64_t{DevGuilds::kPromotedCapacity}, std::int64_t{guild.id()}});
        state.Execute("DELETE FROM guild_contributions WHERE guild = ?",
                      {std::int64_t{guild.id()}});
        reply.set_message("公会晋升成功");
    });
    if (!reply.success())
        return reply;
    Orvex::Data::GuildRaidChestProto pushed;
    pushed.set_id(1);
    DevGuilds::Push(request.Server(), MembersOf(guild),
                    PushCommand(Orvex::Net::RPCCmd::SyncGuildPromote), pushed);
    return reply;
}

// Opens one guild reward item: the item spent, its new total in Items.
Orvex::Message::TaskRewardMsg GetGuildReward(const DevRequest& request) {
    return Transact<Orvex::Message::TaskRewardMsg>(
        request, [&](CharacterDataProto& r, Orvex::Message::TaskRewardMsg& reply) {
            // Checked before the item is taken, so the count cannot fall below zero.
            if (Holding(r, kGuildRewardItem) <= 0) {
                throw Refusal{"没有公会奖励"};
            }
            ChangedItems changed;
            AddHolding(r, kGuildRewardItem, -1, &changed);
            for (const auto& item : changed)
                *reply.add_items() = item;
        });
}

// A leader resets the boss fight for 16000 active points; the fighters get push 23 without Success.
CommonMsg ResetBossFight(const DevRequest& request) {
    DevState& state = request.State();
    GuildProto guild;
    std::vector<std::uint32_t> fighters;
    const auto reply = Transact<CommonMsg>(state, [&](CommonMsg&) {
        const Member caller = Caller(request);
        if (Id(request.Text("guildId"), "guildId") != caller.Guild.id() ||
            !Leads(caller.Guild, caller.Record.id()))
            throw DevHttpError(403, "not a leader of the guild");
        // Tests the unspent points, not the guild's total activity. Exactly 16000 is enough and
        // leaves 0.
        if (caller.Guild.leftactive() < kResetActive)
            throw Refusal{"公会活跃度不足"};
        guild = caller.Guild;
        // Has to be read before the fighters' rows are deleted below, or nobody would be left to
        // receive the push.
        fighters = DevGuilds::Fighters(state, guild.id());
        // Spending the points and clearing the raid share one statement. The subtraction cannot go
        // negative after the check above.
        state.Execute(
            "UPDATE guilds SET left_active = left_active - ?, raid = 0, boss_hp = 0 WHERE id = ?",
            {kResetActive, std::int64_t{guild.id()}});
        state.Execute("DELETE FROM guild_raid_fighters WHERE guild = ?",
                      {std::int64_t{guild.id()}});
        state.Execute("DELETE FROM guild_damage WHERE guild = ?", {std::int64_t{guild.id()}});
    });
    if (!reply.success())
        return reply;
    Orvex::Message::GuildRaidMsg pushed;
    pushed.set_success(false);
    DevGuilds::Push(request.Server(), fighters, PushCommand(Orvex::Net::RPCCmd::UpdateGuildRaid),
                    pushed);
    // The members hear the spent active points as "active,left".
    CommonMsg active;
    active.set_success(true);
    // Worked out from the snapshot taken before the update, hence the subtraction: 20000 left
    // becomes 4000, while the total activity is unchanged.
    active.set_message(std::to_string(guild.active()) + "," +
                       std::to_string(guild.leftactive() - kResetActive));
    DevGuilds::Push(request.Server(), MembersOf(guild),
                    PushCommand(Orvex::Net::RPCCmd::GuildActive), active);
    DevGuilds::PushRecord(request.Server(), guild.id());
    return reply;
}

CommonMsg Dissolve(const DevRequest& request) {
    DevState& state = request.State();
    return Transact<CommonMsg>(state, [&](CommonMsg& reply) {
        const Member caller = Caller(request);
        if (caller.Guild.owner() != caller.Record.id())
            throw DevHttpError(403, "not the owner of the guild");
        // Walks the snapshot's member list, so deleting rows on the way does not disturb the loop.
        // Everyone but the owner gets the kick notice flag; no push is sent here, so that flag is
        // what tells them.
        for (std::uint32_t member : caller.Guild.members())
            EndMembership(state, member, member == caller.Record.id() ? 0 : kKickNotice);
        state.Execute("DELETE FROM guilds WHERE id = ?", {std::int64_t{caller.Guild.id()}});
        state.Execute("DELETE FROM guild_levels WHERE guild = ?",
                      {std::int64_t{caller.Guild.id()}});
        reply.set_message("公会已解散");
    });
}

CommonMsg HeartBeat(const DevRequest& request) {
    // Only reads, so it runs without Transact and has to set success itself.
    const Member caller = Caller(request);
    if (Id(request.Text("guildId"), "guildId") != caller.Guild.id())
        throw DevHttpError(403, "not a member of the guild");
    CommonMsg reply;
    reply.set_success(true);
    return reply;
}

}  // namespace
}  // namespace devserver

using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;

DEVSERVER_ENDPOINT(Game, "Guild", "Leave", CommonMsgWithParam, devserver::Leave);
DEVSERVER_ENDPOINT(Game, "Guild", "Kick", CommonMsg, devserver::Kick);
DEVSERVER_ENDPOINT(Game, "Guild", "KickMsgConfirm", CommonMsg, devserver::KickMsgConfirm);
DEVSERVER_ENDPOINT(Game, "Guild", "Transfer", CommonMsg, devserver::Transfer);
// The method name in the contract differs from the handler's name here; the string is what a
// request has to match.
DEVSERVER_ENDPOINT(Game, "Guild", "GiveVice2", CommonMsg, devserver::GiveVice);
DEVSERVER_ENDPOINT(Game, "Guild", "Dissolve", CommonMsg, devserver::Dissolve);
DEVSERVER_ENDPOINT(Game, "Guild", "HeartBeat", CommonMsg, devserver::HeartBeat);
DEVSERVER_ENDPOINT(Game, "Guild", "TempOwner", CommonMsg, devserver::TempOwner);
DEVSERVER_ENDPOINT(Game, "Guild", "Contribute", CommonMsgWithParam, devserver::Contribute);
DEVSERVER_ENDPOINT(Game, "Guild", "Promote", CommonMsg, devserver::Promote);
DEVSERVER_ENDPOINT(Game, "Guild", "GetGuildReward", Orvex::Message::TaskRewardMsg,
                   devserver::GetGuildReward);
DEVSERVER_ENDPOINT(Game, "Guild", "ResetBossFight", CommonMsg, devserver::ResetBossFight);
