// The festival bosses of contract "ActivityRaid". One world boss per festival lives in the SQLite
// table world_bosses, shared by all players, with its fighters in world_boss_fighters; joins and
// finishes reach the other fighters as pushes 210 to 212. A finish takes the fight record's total
// damage off the boss. Single bosses live in the character record. A finish pays the items of the
// grade its damage reaches in the boss row's block of the player's rank, from the server's own rows.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "data/core/MapEntries.h"
#include "data/modes/RaidRewardDraws.h"
#include "data/modes/SingleBossTable.h"
#include "data/modes/WorldBossTable.h"
#include "devserver/DevServer.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/http/ModeForm.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/progression/ServedTicketPrice.h"
#include "devserver/socket/PushCommand.h"
#include "devserver/socket/SocketServerPart.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"
#include "framework/schema/SchemaCodec.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::SingleBossMsg;
using Orvex::Message::WorldBossMsg;

constexpr float kBossHpValue = 2'000'000.0f;  // every festival boss's maximum health
constexpr std::int32_t kItemDrop = 1;         // the drop kind of plain items

std::uint32_t Festival(const DevRequest& request) {
    const std::int64_t type = request.Int("activityType");
    // The range is checked before the narrowing to 32 bits, so a negative or huge number is
    // answered with 400 instead of wrapping into some other boss's key.
    if (type < 1 || type > 5)
        throw DevHttpError(400, "activityType names no festival");
    return static_cast<std::uint32_t>(type);
}

// The boss's health in percent and its defeats, made at full health on first use.
WorldBossMsg BossState(DevState& state, std::uint32_t activity) {
    // OR IGNORE leaves an existing row with its health and defeats, so this can run before every
    // read, and the select below has a row to find.
    state.Execute("INSERT OR IGNORE INTO world_bosses VALUES (?, 100, 0)",
                  {std::int64_t{activity}});
    const auto rows =
        state.Select("SELECT hp_percent, defeated FROM world_bosses WHERE activity = ?",
                     {std::int64_t{activity}});
    WorldBossMsg reply;
    reply.set_success(true);
    reply.set_bossid(activity);
    reply.set_bosshpvalue(kBossHpValue);
    // std::get throws when the column holds another type, so hp_percent has to come back as a real
    // and defeated as an integer.
    reply.set_bosshppercent(static_cast<float>(std::get<double>(rows.at(0)[0])));
    reply.set_defeatedtimes(static_cast<std::int32_t>(std::get<std::int64_t>(rows.at(0)[1])));
    return reply;
}

// The other fighters of the boss: (account, character).
std::vector<std::pair<std::int64_t, std::int64_t>> Fighters(DevState& state, std::uint32_t activity,
                                                            std::int64_t except) {
    // The exclusion goes by account, not by character, because pushes are addressed to accounts
    // and a player should not receive their own.
    std::vector<std::pair<std::int64_t, std::int64_t>> fighters;
    for (const auto& row :
         state.Select("SELECT account_id, character_id FROM world_boss_fighters WHERE activity = ? "
                      "AND account_id != ? ORDER BY rowid",
                      {std::int64_t{activity}, except})) {
        fighters.emplace_back(std::get<std::int64_t>(row[0]), std::get<std::int64_t>(row[1]));
    }
    return fighters;
}

void PushTo(DevServer& server, const std::vector<std::pair<std::int64_t, std::int64_t>>& fighters,
            std::uint8_t cmd, const WorldBossMsg& push) {
    // Without a socket server the push is dropped silently. The callers have already stored their
    // change by then, so the request still succeeds.
    auto* part = server.Part<socket::SocketServerPart>();
    if (part == nullptr || part->Socket() == nullptr)
        return;
    for (const auto& fighter : fighters)
        part->Socket()->Push(fighter.first, cmd, push);
}

// The total damage of the sent fight record, after the row's fields of the finish read as their
// records; 400 for any that does not.
float FightDamage(const DevRequest& request, std::initializer_list<const char*> lists) {
    const auto damage = ModeForm::Read<Orvex::Data::GuildFightRecordProto>(request, "damage");
    // The boss row and the buff lists are parsed only to check their form and then dropped;
    // PayGrade looks the rewards up in the server's table.
    ModeForm::Read<Orvex::Config::OneBossConfig::BossDifficultyConfig>(request, "bossCfg");
    for (const char* list : lists)
        ModeForm::ReadList<Orvex::Config::WorldBossSpecialBuff>(request, list);
    // The finite test is needed beside the sign test: NaN < 0 is false, so NaN would otherwise
    // pass and end up in the boss's stored health.
    if (!std::isfinite(damage.totaldamage()) || damage.totaldamage() < 0.0f) {
        throw DevHttpError(400, "damage holds no total damage");
    }
    return damage.totaldamage();
}

// Adds to the record the items of the grade `damage` reaches in the festival boss row's block of the
// player's rank, each answered with its new total in `items`: nothing without a row, a block or a
// reached grade. The draw's stream is seeded by the character and its attempts before the fight, so
// a replayed run is paid the same; drops of other kinds than items are not kept.
template <class Table, class Items>
void PayGrade(const DevRequest& request, std::uint32_t activity, float damage,
              std::int32_t attempts, CharacterDataProto& r, Items* items) {
    const auto table = ServerTable<Table>(request.Server());
    const Orvex::Config::OneWorldBoss* row =
        table != nullptr ? table->GetConfig(activity) : nullptr;
    // Each lookup hands a null on to the next, so the one test of `grade` below covers a missing
    // table, row, block or grade.
    const auto* block = row != nullptr ? table->GetRewardConfigByRank(*row, r.level()) : nullptr;
    const auto* grade = block != nullptr ? Table::GetRewardByGrade(*block, damage) : nullptr;
    if (grade == nullptr)
        return;
    // The festival fills the upper half of the seed and the attempts the lower: festival 3 with 2
    // attempts gives 3 * 2^32 + 2 = 12884901890. The unsigned cast keeps a negative count from
    // spreading its sign bits over the festival.
    SeededRandom random(r.id(),
                        (std::int64_t{activity} << 32) | static_cast<std::uint32_t>(attempts));
    for (const Orvex::Config::WorldBossRewardInfo* drop : Table::RandomReward(*grade, random)) {
        // The count is drawn for each drop, even one that is not kept. Moving it behind the kind
        // test could shift the stream and change the later counts of the same seed.
        const std::int64_t count = Orvex::Config::RaidRewardDraws::CountBetween(
            drop->mincount(), drop->maxcount(), random);
        if (Table::Type(*drop) == kItemDrop && count > 0)
            *items->Add() = DevGearRecord::AddItem(r, drop->itemid(), count);
    }
}

WorldBossMsg GetWorldBoss(const DevRequest& request) {
    // The session is asked for before BossState, which may write a row.
    request.RequireSession();
    return BossState(request.State(), Festival(request));
}

WorldBossMsg Join(const DevRequest& request) {
    const std::uint32_t activity = Festival(request);
    // The value is dropped; the festival alone picks the boss.
    request.Int("battleCfgId");
    const auto record = ModeRecord::Read(request);
    const std::int64_t account = request.RequireSession().AccountId;
    DevState& state = request.State();
    WorldBossMsg reply = BossState(state, activity);
    std::vector<std::pair<std::int64_t, std::int64_t>> others;
    // The fighter is entered and the others are listed in one transaction, so of two players
    // joining together the later one finds the earlier one's row.
    state.Transaction([&] {
        // OR REPLACE lets a player who is already entered join again, also with another character.
        state.Execute("INSERT OR REPLACE INTO world_boss_fighters VALUES (?, ?, ?)",
                      {std::int64_t{activity}, account, std::int64_t{record.id()}});
        others = Fighters(state, activity, account);
    });
    for (const auto& other : others) {
        // A fighter whose character is not found is left out of the members but stays in `others`,
        // so the push below still goes to that account.
        if (const auto c = state.FindCharacter(static_cast<std::uint32_t>(other.second))) {
            *reply.add_members() = ModeRecord::Summary(
                Orvex::Data::SchemaCodec::ParseBinary<CharacterDataProto>(c->Data));
        }
    }
    WorldBossMsg push;
    push.set_success(true);
    *push.mutable_joineduser() = ModeRecord::Summary(record);
    // Sent after the transaction, so nobody is told of a join that was not stored.
    PushTo(request.Server(), others, PushCommand(Orvex::Net::RPCCmd::WorldBossJoin), push);
    return reply;
}

WorldBossMsg BuyWorldBossChance(const DevRequest& request) {
    // Only checks the field: the attempts are one counter in the character record, shared by all
    // festivals.
    Festival(request);
    return Transact<WorldBossMsg>(request, [&](CharacterDataProto& r, WorldBossMsg& reply) {
        // The price is asked for with the number of purchases before this one, so the payment has
        // to come before the counter is raised.
        PayNextAttempt(request.Server(), Orvex::Config::TicketType::WorldBoss,
                       r.worldbossbuydaily(), r);
        r.set_worldbosschance(r.worldbosschance() + 1);
        r.set_worldbossbuydaily(r.worldbossbuydaily() + 1);
        reply.set_worldbosschance(r.worldbosschance());
        reply.set_worldbossbuydaily(r.worldbossbuydaily());
    });
}

// Reads and checks the whole form first, then pays, takes the attempt, lowers the health and
// removes the fighter in one transaction, and pushes to the others only after that.
WorldBossMsg FinishWorldBoss(const DevRequest& request) {
    const std::uint32_t activity = Festival(request);
    const float damage = FightDamage(request, {"spCfg"});
    // A fraction of the full health, not a percentage: 500,000 damage is 0.25. It is multiplied by
    // 100 wherever it is taken off the stored health.
    const float share = damage / kBossHpValue;
    // The battle records may be absent; one that is sent is parsed for its form and not used
    // further.
    for (const char* field : {"battleRecord", "battleRecordVs"}) {
        ModeForm::ReadIfSent<Orvex::DataStructs::DetailPlayerBattleInfo>(request, field);
    }
    const std::int64_t account = request.RequireSession().AccountId;
    DevState& state = request.State();
    // Called for its insert: the update in the transaction needs a row to change, and the .at(0)
    // after it would throw without one.
    BossState(state, activity);
    // Filled inside the transaction and used after it, when the pushes go out.
    bool rebirth = false;
    std::vector<std::pair<std::int64_t, std::int64_t>> others;
    WorldBossMsg reply = Transact<WorldBossMsg>(request, [&](CharacterDataProto& r,
                                                             WorldBossMsg& reply) {
        // Only a fighter of this boss finishes a fight on it.
        if (state
                .Select("SELECT 1 FROM world_boss_fighters WHERE activity = ? AND account_id = ?",
                        {std::int64_t{activity}, account})
                .empty())
            throw Refusal{"未加入战斗"};
        if (r.worldbosschance() <= 0)
            throw Refusal{"次数不足"};
        // Paid before the attempt is taken off, because the count before the fight seeds the draw.
        PayGrade<Orvex::Config::WorldBossTable>(request, activity, damage, r.worldbosschance(), r,
                                                reply.mutable_items());
        r.set_worldbosschance(r.worldbosschance() - 1);
        // The subtraction is done in SQL on the current value, so the hits of several fighters add
        // up instead of one overwriting another with a value read earlier.
        state.Execute("UPDATE world_bosses SET hp_percent = hp_percent - ? WHERE activity = ?",
                      {static_cast<double>(share) * 100.0, std::int64_t{activity}});
        // Reads the health back after this hit to see whether it was the last one. Damage beyond
        // zero is not carried over: 10 percent less a hit of 25 gives -15, and the boss returns at
        // 100, not 85.
        rebirth =
            std::get<double>(state
                                 .Select("SELECT hp_percent FROM world_bosses WHERE activity = ?",
                                         {std::int64_t{activity}})
                                 .at(0)[0]) <= 0.0;
        if (rebirth)
            state.Execute(
                "UPDATE world_bosses SET hp_percent = 100, defeated = defeated + 1 WHERE activity "
                "= ?",
                {std::int64_t{activity}});
        // The entry is used up by the finish, so another finish needs a new Join even if attempts
        // are left.
        state.Execute("DELETE FROM world_boss_fighters WHERE activity = ? AND account_id = ?",
                      {std::int64_t{activity}, account});
        others = Fighters(state, activity, account);
        reply.set_worldbosschance(r.worldbosschance());
    });
    // A refused finish ends here, before any push, since there is nothing to tell the others.
    if (!reply.success())
        return reply;
    // Read again after the transaction, so a defeated boss shows its new 100 percent and raised
    // count. Hits stored by other fighters in the meantime may be included.
    const WorldBossMsg boss = BossState(state, activity);
    reply.set_bosshppercent(boss.bosshppercent());
    reply.set_defeatedtimes(boss.defeatedtimes());
    WorldBossMsg quit;
    quit.set_success(true);
    quit.add_quiteduser(static_cast<std::uint32_t>(ModeRecord::Read(request).id()));
    // The units differ: `damage` is the fraction (0.25), while the health on the next line is in
    // percent (75).
    quit.set_damage(share);
    quit.set_bosshppercent(boss.bosshppercent());
    PushTo(request.Server(), others, PushCommand(Orvex::Net::RPCCmd::WorldBossQuit), quit);
    // The quit push goes first and already carries the restored health; the rebirth push follows
    // and tells the others that the boss was defeated.
    if (rebirth) {
        WorldBossMsg back;
        back.set_success(true);
        PushTo(request.Server(), others, PushCommand(Orvex::Net::RPCCmd::WorldBossRebirth), back);
    }
    return reply;
}

// The player's single boss of the festival, made at full health on first use.
Orvex::Data::SingleBossFightProto& SingleBoss(CharacterDataProto& r, std::uint32_t activity) {
    // Returns a reference into the record itself, so changes made through it are stored with the
    // caller's transaction. It must not outlive the record.
    for (auto& boss : *r.mutable_singlebosses()) {
        if (boss.activityid() == activity)
            return boss;
    }
    auto* boss = r.add_singlebosses();
    boss->set_activityid(activity);
    // `bosshp` holds a percentage; the health in points is the constant sent as `bosshpvalue`.
    boss->set_bosshp(100.0f);
    return *boss;
}

SingleBossMsg SingleBossReply(const Orvex::Data::SingleBossFightProto& boss) {
    // Builds a whole new message, so a caller that assigns it to its reply has to set attempts and
    // items afterwards.
    SingleBossMsg reply;
    reply.set_success(true);
    reply.set_bossid(boss.activityid());
    reply.set_bosshpvalue(kBossHpValue);
    reply.set_bosshppercent(boss.bosshp());
    reply.set_defeatedtimes(boss.defeatedtimes());
    return reply;
}

SingleBossMsg BuySingleBossChance(const DevRequest& request) {
    return Transact<SingleBossMsg>(request, [&](CharacterDataProto& r, SingleBossMsg& reply) {
        // Single bosses have their own attempts and purchase count, apart from the world boss's.
        // As there, the price is asked for before the count goes up.
        PayNextAttempt(request.Server(), Orvex::Config::TicketType::SingleBoss,
                       r.singlebossbuydaily(), r);
        r.set_singlebosschance(r.singlebosschance() + 1);
        r.set_singlebossbuydaily(r.singlebossbuydaily() + 1);
        reply.set_singlebosschance(r.singlebosschance());
        reply.set_singlebossbuydaily(r.singlebossbuydaily());
    });
}

SingleBossMsg EnterSingleBossFight(const DevRequest& request) {
    request.Int("battleCfgId");
    const std::uint32_t activity = Festival(request);
    return Transact<SingleBossMsg>(request, [&](CharacterDataProto& r, SingleBossMsg& reply) {
        // Entering needs an attempt but does not take it; FinishSingleBoss does. SingleBoss may
        // add the boss to the record here, which is why this is a transaction.
        if (r.singlebosschance() <= 0)
            throw Refusal{"次数不足"};
        reply = SingleBossReply(SingleBoss(r, activity));
    });
}

SingleBossMsg FinishSingleBoss(const DevRequest& request) {
    const std::uint32_t activity = Festival(request);
    const float damage = FightDamage(request, {"spCfg", "spArtiCfg"});
    const float share = damage / kBossHpValue;
    return Transact<SingleBossMsg>(request, [&](CharacterDataProto& r, SingleBossMsg& reply) {
        if (r.singlebosschance() <= 0)
            throw Refusal{"次数不足"};
        // The items are collected apart because assigning SingleBossReply below replaces the whole
        // reply and would lose them.
        SingleBossMsg paid;
        PayGrade<Orvex::Config::SingleBossTable>(request, activity, damage, r.singlebosschance(), r,
                                                 paid.mutable_items());
        r.set_singlebosschance(r.singlebosschance() - 1);
        auto& boss = SingleBoss(r, activity);
        // 500,000 damage takes 25 off, so 100 becomes 75. At zero or below the defeat is counted
        // and the health starts again at 100, without the excess.
        boss.set_bosshp(boss.bosshp() - share * 100.0f);
        if (boss.bosshp() <= 0.0f) {
            boss.set_defeatedtimes(boss.defeatedtimes() + 1);
            boss.set_bosshp(100.0f);
        }
        reply = SingleBossReply(boss);
        reply.set_singlebosschance(r.singlebosschance());
        *reply.mutable_items() = paid.items();
    });
}

}  // namespace

// The handlers are local to this unnamed namespace, so these registrations are what makes them
// reachable by contract and method name.
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "GetWorldBoss", WorldBossMsg, GetWorldBoss);
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "Join", WorldBossMsg, Join);
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "BuyWorldBossChance", WorldBossMsg, BuyWorldBossChance);
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "FinishWorldBoss", WorldBossMsg, FinishWorldBoss);
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "BuySingleBossChance", SingleBossMsg, BuySingleBossChance);
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "EnterSingleBossFight", SingleBossMsg,
                   EnterSingleBossFight);
DEVSERVER_ENDPOINT(Game, "ActivityRaid", "FinishSingleBoss", SingleBossMsg, FinishSingleBoss);

}  // namespace devserver
