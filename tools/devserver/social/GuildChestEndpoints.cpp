// The guild raid chest of contract "Guild": the stock per reward item of the guild bosses (filled
// when a boss falls, push 196), the members' applications (push 197) and the grant record (the
// hand-out on demand, push 198).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "data/social/GuildBossTable.h"
#include "devserver/state/PlayerRecords.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/socket/PushCommand.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::GuildRaidChestApplyProto;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::GuildRaidChestApplyMsg;

// Reads an integer column from a row. A value of another type, such as a null, reads as 0 instead
// of throwing std::bad_variant_access.
std::int64_t I(const DevValue& v) {
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0;
}

// The caller's guild; 403 without one.
std::uint32_t GuildOfCaller(const DevRequest& request) {
    // DevGuilds::GuildOf answers 0 for a player in no guild, and 0 must not reach the queries
    // below as a guild number.
    const std::uint32_t guild = DevGuilds::GuildOf(request.State(), ModeRecord::Read(request).id());
    if (guild == 0)
        throw DevHttpError(403, "not in a guild");
    return guild;
}

// Builds the one shape used for an application, a withdrawal and a grant alike; only the time's
// meaning differs: when the member applied, or when the item was handed out. The seconds are Unix
// time.
GuildRaidChestApplyProto::OneApply Entry(std::int64_t player, std::int64_t item,
                                         std::int64_t time) {
    GuildRaidChestApplyProto::OneApply apply;
    apply.set_id(static_cast<std::uint32_t>(player));
    apply.set_itemid(static_cast<std::uint32_t>(item));
    apply.mutable_time()->set_seconds(time);
    return apply;
}

GuildRaidChestApplyMsg GetRaidChestRewards(const DevRequest& request) {
    const std::uint32_t guild = GuildOfCaller(request);
    DevState& state = request.State();
    GuildRaidChestApplyMsg reply;
    reply.set_success(true);
    // The stock comes from an ordered map, so the items are listed by ascending id, including
    // those whose count is 0.
    for (const auto& [item, count] : DevGuilds::ChestStock(request.Server(), guild)) {
        auto* stock = reply.add_items();
        stock->set_id(item);
        stock->set_count(count);
    }
    // The same order as in HandOut: oldest first, with rowid deciding between applications of the
    // same second. The list a member sees is therefore the queue in which items are handed out,
    // and the two queries must change together.
    for (const auto& row : state.Select("SELECT player, item, time FROM guild_chest_applies WHERE "
                                        "guild = ? ORDER BY time, rowid",
                                        {std::int64_t{guild}}))
        *reply.add_applys() = Entry(I(row[0]), I(row[1]), I(row[2]));
    return reply;
}

GuildRaidChestApplyMsg GetRaidChestRewardRecord(const DevRequest& request) {
    const std::uint32_t guild = GuildOfCaller(request);
    GuildRaidChestApplyMsg reply;
    reply.set_success(true);
    // Grants are listed in the order they were written, so the newest come last. Rows are added
    // here by HandOut, and the time in each is that of the hand-out, not of the application.
    for (const auto& row : request.State().Select(
             "SELECT player, item, time FROM guild_chest_grants WHERE guild = ? ORDER BY rowid",
             {std::int64_t{guild}}))
        *reply.add_applys() = Entry(I(row[0]), I(row[1]), I(row[2]));
    return reply;
}

// "type" 1 applies for "itemid" (one of the chest's items), any other type withdraws; the members
// hear it by push 197 (ItemID 0 for a withdrawal).
CommonMsgWithParam RewardApply(const DevRequest& request) {
    const std::int64_t item = request.Int("itemid");
    const std::int64_t type = request.Int("type");
    DevState& state = request.State();
    const std::int64_t now = platform::DateTime::UtcNow().ToUnixTimeSeconds();
    // The guild and the application are kept outside the transaction because the push after it
    // needs both.
    std::uint32_t guild = 0;
    GuildRaidChestApplyProto::OneApply apply;
    const auto reply = Transact<CommonMsgWithParam>(state, [&](CommonMsgWithParam& reply) {
        guild = GuildOfCaller(request);
        const std::uint32_t self = ModeRecord::Read(request).id();
        // Starts as a withdrawal with item 0; the item is filled in only once the application has
        // been stored.
        apply = Entry(self, 0, now);
        if (type == 1) {
            const auto stock = DevGuilds::ChestStock(request.Server(), guild);
            // Only the presence of the item counts, not its number. ChestStock lists each boss
            // reward at 0 before any boss has fallen, so a member can queue for an item that is
            // still out of stock and be served by a later hand-out.
            if (item <= 0 || !stock.contains(static_cast<std::uint32_t>(item)))
                throw Refusal{"没有该奖励"};
            // The row carries the current time, so an application that replaces an earlier one
            // queues behind those made in between.
            state.Execute("INSERT OR REPLACE INTO guild_chest_applies VALUES (?, ?, ?, ?)",
                          {std::int64_t{guild}, std::int64_t{self}, item, now});
            apply.set_itemid(static_cast<std::uint32_t>(item));
            reply.set_param(Orvex::Data::SchemaCodec::ToJson(apply));
        } else {
            // A withdrawal names no item: whatever the player has applied for in this guild is
            // removed, and the reply then carries no param. Withdrawing without an application
            // deletes nothing and still succeeds.
            state.Execute("DELETE FROM guild_chest_applies WHERE guild = ? AND player = ?",
                          {std::int64_t{guild}, std::int64_t{self}});
        }
    });
    // A refused application changed nothing, so the members are not told of it.
    if (!reply.success())
        return reply;
    GuildRaidChestApplyMsg push;
    *push.add_applys() = apply;
    DevGuilds::Push(request.Server(), DevGuilds::Members(state, guild),
                    PushCommand(Orvex::Net::RPCCmd::SyncGuildRequest), push);
    return reply;
}

// The hand-out the live server runs on its own schedule, on demand: per item, the applicants in
// queue order get one each while the stock lasts; each grant is recorded, the item added to the
// applicant's holdings and the application closed. The members hear the new stock and the grants
// by push 198; Message counts the grants.
Orvex::Message::CommonMsg HandOut(const DevRequest& request) {
    const std::int64_t guild = request.Int("guildId");
    DevState& state = request.State();
    // The range is checked before the number is narrowed to 32 bits; otherwise 4294967297 would be
    // taken for guild 1.
    if (guild <= 0 || guild > 0xFFFFFFFFll ||
        !DevGuilds::Record(state, static_cast<std::uint32_t>(guild)))
        throw DevHttpError(404, "no guild " + std::to_string(guild));
    const std::int64_t now = platform::DateTime::UtcNow().ToUnixTimeSeconds();
    GuildRaidChestApplyMsg push;
    // Stock, changed items and push are filled inside the transaction and read after it, so the
    // members are told the final counts once the grants are stored.
    std::map<std::uint32_t, std::int64_t> stock;
    std::set<std::uint32_t> changed;
    // The stock is read and spent in one transaction: two hand-outs never grant the same item.
    auto reply = Transact<Orvex::Message::CommonMsg>(state, [&](Orvex::Message::CommonMsg&) {
        stock = DevGuilds::ChestStock(request.Server(), static_cast<std::uint32_t>(guild));
        for (const auto& row : state.Select("SELECT player, item FROM guild_chest_applies WHERE "
                                            "guild = ? ORDER BY time, rowid",
                                            {guild})) {
            const auto player = static_cast<std::uint32_t>(I(row[0]));
            const auto item = static_cast<std::uint32_t>(I(row[1]));
            auto left = stock.find(item);
            // Leaves the application in place when its item has run out, so it keeps its position
            // for the next hand-out. With 2 of an item and applicants A, B and C in that order, A
            // and B get one each, the count falls 2, 1, 0, and C stays queued.
            if (left == stock.end() || left->second <= 0)
                continue;
            --left->second;
            changed.insert(item);
            // Writes the lowered count at once. The counter in the map is what the next applicant
            // is checked against, so the two must stay in step.
            state.Execute("INSERT OR REPLACE INTO guild_chest VALUES (?, ?, ?)",
                          {guild, std::int64_t{item}, left->second});
            state.Execute("DELETE FROM guild_chest_applies WHERE guild = ? AND player = ?",
                          {guild, std::int64_t{player}});
            state.Execute("INSERT INTO guild_chest_grants VALUES (?, ?, ?, ?)",
                          {guild, std::int64_t{player}, std::int64_t{item}, now});
            // The holdings are changed only for a player who has a record. The lower stock, the
            // closed application and the grant row stand either way.
            if (PlayerRecords::Find(state, player))
                DevGuilds::ChangeCharacter(state, player, [&](Orvex::Data::CharacterDataProto& r) {
                    AddHolding(r, item, 1, nullptr);
                });
            *push.add_applys() = Entry(player, item, now);
        }
    });
    // Each changed item is sent once with its final count, however many were granted: three grants
    // out of a stock of 5 give a single entry with 2.
    for (std::uint32_t item : changed) {
        auto* entry = push.add_items();
        entry->set_id(item);
        entry->set_count(stock[item]);
    }
    // Nothing is pushed when no application could be served; the reply then says "0".
    if (push.applys_size() > 0) {
        push.set_success(true);
        DevGuilds::Push(request.Server(),
                        DevGuilds::Members(state, static_cast<std::uint32_t>(guild)),
                        PushCommand(Orvex::Net::RPCCmd::SyncGuildRecord), push);
    }
    reply.set_message(std::to_string(push.applys_size()));
    return reply;
}

}  // namespace

std::map<std::uint32_t, std::int64_t> DevGuilds::ChestStock(DevServer& server,
                                                            std::uint32_t guild) {
    // Merges two sources: the boss table says which items exist, the guild's stored rows say how
    // many there are. The result is a fresh map, so callers may change it without touching the
    // stored stock.
    DevState& state = server.State();
    // Every reward item of the guild bosses has a place in the chest, counted 0 until a boss falls.
    std::map<std::uint32_t, std::int64_t> stock;
    const auto bosses = ServerTable<Orvex::Config::GuildBossTable>(server);
    for (const auto& e : bosses->Contents()) {
        for (const auto& setup : e.value().boss()) {
            // An item rewarded by several bosses or difficulties still gets one entry, since
            // emplace leaves an existing key alone.
            for (const auto& reward : setup.reward())
                stock.emplace(reward.itemid(), 0);
        }
    }
    // Must run after the zeros are laid down, because a stored count replaces the 0. A stored item
    // that the boss table does not name is listed too.
    for (const auto& row :
         state.Select("SELECT item, count FROM guild_chest WHERE guild = ?", {std::int64_t{guild}}))
        stock[static_cast<std::uint32_t>(I(row[0]))] = I(row[1]);
    return stock;
}

// Adds the rewards of one boss at one difficulty to the guild's chest and returns the new totals
// for the items it touched. It opens no transaction of its own: Report calls it inside the one
// that lowers the boss health, so the kill and the filled chest are stored together.
GuildRaidChestApplyMsg DevGuilds::FillChest(DevServer& server, std::uint32_t guild,
                                            std::uint32_t bossId, std::int32_t difficulty) {
    GuildRaidChestApplyMsg push;
    const auto bosses = ServerTable<Orvex::Config::GuildBossTable>(server);
    const auto* row = bosses->Contents().Find(bossId);
    // The difficulty is an index into the boss's set-ups: with 3 of them, 0 to 2 are valid. For an
    // unknown boss or difficulty nothing is stored and the message comes back empty.
    if (row == nullptr || difficulty < 0 || difficulty >= row->value().boss_size())
        return push;
    DevState& state = server.State();
    auto stock = ChestStock(server, guild);
    // Each reward adds its minimum count, but at least 1: a stock of 3 and a mincount of 0 give 4.
    for (const auto& reward : row->value().boss(difficulty).reward()) {
        const std::int64_t count =
            stock[reward.itemid()] + std::max<std::int64_t>(reward.mincount(), 1);
        // Keeps the running total in the map, so an item that appears twice in the rewards adds
        // up: from 0, rewards of 2 and 3 store 2 and then 5.
        stock[reward.itemid()] = count;
        state.Execute("INSERT OR REPLACE INTO guild_chest VALUES (?, ?, ?)",
                      {std::int64_t{guild}, std::int64_t{reward.itemid()}, count});
        auto* item = push.add_items();
        item->set_id(reward.itemid());
        item->set_count(count);
    }
    return push;
}

}  // namespace devserver

using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::GuildRaidChestApplyMsg;

DEVSERVER_ENDPOINT(Game, "Guild", "GetRaidChestRewards", GuildRaidChestApplyMsg,
                   devserver::GetRaidChestRewards);
DEVSERVER_ENDPOINT(Game, "Guild", "GetRaidChestRewardRecord", GuildRaidChestApplyMsg,
                   devserver::GetRaidChestRewardRecord);
DEVSERVER_ENDPOINT(Game, "Guild", "RewardApply", CommonMsgWithParam, devserver::RewardApply);
// Registered under "Dev", apart from the members' calls of "Guild", and it takes the guild from
// the request instead of from the caller.
DEVSERVER_ENDPOINT(Game, "Dev", "GuildChestHandOut", Orvex::Message::CommonMsg, devserver::HandOut);
