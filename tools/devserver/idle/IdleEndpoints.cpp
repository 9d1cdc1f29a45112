// The game server's idle play of the main mode, contract "CharacterData": the battle report
// ("Sync"), the offline reward ("Offline"), the fast battle ("FastBattle") and the battle potion
// ("TakeDrug"). Each request is one
// transaction on the stored character record. Rewards follow the client's own idle rules
// (OnHookCalculater) over the tables the process has published; the report's records are trusted
// as the client sent them (a local server for tests, not a referee). Draws come from a source
// seeded by the character id and the stored report time, so a replayed state draws the same.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/RandomSource.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/SeededRandom.h"
#include "data/modes/StageTable.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/progression/DailyTaskCounts.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterData;
using Orvex::Data::CharacterDataProto;
using Orvex::Data::OnHookCalculater;
using Orvex::Data::OnHookReward;
using Orvex::Message::BattleHookMsg;
using Orvex::Message::OneBattleMsg;
using Orvex::Message::ResponseMsg;
using platform::DateTime;

constexpr int kMaxRecords = 1000;
// Kills a record may claim per second it covers: well above what the hero's battle reaches.
constexpr double kMaxKillsPerSecond = 10;
constexpr std::uint32_t kDiamondId = 100003;
constexpr std::int64_t kFastBattlePrice = 50;
constexpr std::uint32_t kDrugId = 100019;
constexpr int kFastBattleBaseMinutes = 120;
constexpr int kFastBattleMaxExtraMinutes = 60;
// The stream of the hero tasks' drops, apart from the fight's rewards.
constexpr std::uint32_t kHeroTaskDraw = 9;

DateTime ToDateTime(const google::protobuf::Timestamp& stamp) {
    return DateTime::FromTimestamp(stamp.seconds(), stamp.nanos());
}

// A view of the stored record for the idle rules; it does not own the record. The rules read the
// record's own fields only, never its look-up caches (one read unbuilt throws), so none are built:
// the view reads each change to the record as it is made.
CharacterData View(CharacterDataProto& record) {
    return CharacterData(std::shared_ptr<CharacterDataProto>(&record, [](CharacterDataProto*) {}));
}

BattleHookMsg ParseReport(const DevRequest& request) {
    BattleHookMsg report;
    try {
        report = Orvex::Data::SchemaCodec::ParseJson<BattleHookMsg>(request.Text("report"));
    } catch (const DevHttpError&) {
        throw;
    } catch (const std::exception& error) {
        throw DevHttpError(
            400, std::string("form field \"report\" is not a battle report: ") + error.what());
    }
    if (report.battles_size() > kMaxRecords) {
        throw DevHttpError(400, "form field \"report\" holds " +
                                    std::to_string(report.battles_size()) + " records, at most " +
                                    std::to_string(kMaxRecords));
    }
    for (const OneBattleMsg& battle : report.battles()) {
        if (!battle.has_endtime())
            throw DevHttpError(400, "form field \"report\" has a record without EndTime");
    }
    return report;
}

// The stage table's last floor, found once per table (every report reads it). A table is built
// once per data folder and kept for the process, so its address names it for good.
std::uint32_t HighestStageFloor(const DevServer& server) {
    const auto stages = ServerTable<Orvex::Config::StageTable>(server);
    static std::mutex lock;
    static std::map<const Orvex::Config::StageTable*, std::uint32_t> highest;
    std::lock_guard hold(lock);
    const auto [found, fresh] = highest.try_emplace(stages.get(), 1);
    if (fresh) {
        for (const auto& e : stages->Contents())
            found->second = std::max<std::uint32_t>(found->second,
                                                    static_cast<std::uint32_t>(e.value().floor()));
    }
    return found->second;
}

// The experience at which the hero's internal stage is full, by the rule the client's top bar reads
// ("experience full"). None without rows.
std::optional<double> StageCap(const DevServer& server, const CharacterDataProto& record) {
    const auto ranks = ServerTable<Orvex::Config::HeroUpgradeTable>(server);
    const auto promotions = ServerTable<Orvex::Config::PromotionConfigTable>(server);
    if (!promotions->Contents().Contains(record.level()) ||
        !ranks->Contents().Contains(record.level()))
        return std::nullopt;
    try {
        return promotions->GetMaxExp(*ranks, record.level(),
                                     static_cast<std::int32_t>(record.internallevel()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Experience moves the hero's rank within its promotion level up to the internal stage's cap,
// past which the player promotes; a level the table lacks keeps the rank. The per-minute rule's
// experience has a fraction (single-precision minutes): the stored total stays whole, each reward
// rounded to the nearest point.
void Pay(const DevServer& server, CharacterDataProto& record, const OnHookReward& reward) {
    record.set_gold(record.gold() + std::max<std::int64_t>(reward.gold, 0));
    const double stored = std::round(record.exp());
    double exp = stored + std::round(std::max(reward.exp, 0.0));
    if (const auto cap = StageCap(server, record))
        exp = std::max(stored, std::min(exp, *cap));
    record.set_exp(exp);
    const auto ranks = ServerTable<Orvex::Config::HeroUpgradeTable>(server);
    if (ranks->Contents().Contains(record.level()))
        record.set_currentlevel(ranks->GetRankByTotalExp(record.level(), record.exp()));
}

// A boss's equipment (one piece by the floor's drop band; the early floors add their own) joins
// the character's equipment under ids of its own, in the reply's equipment and in the boss reward
// the victory shows.
void GiveEquips(CharacterDataProto& record, const OnHookReward& reward, ResponseMsg& reply) {
    if (!reward.equips)
        return;
    std::uint32_t next = 0;
    for (const auto& held : record.equips())
        next = std::max(next, held.id());
    for (auto equip : *reward.equips) {
        equip.set_id(++next);
        *record.add_equips() = equip;
        *reply.add_equips() = equip;
        if (!reply.bossreward().has_equip())
            *reply.mutable_bossreward()->mutable_equip() = equip;
    }
}

// A hero line collecting an item (its current task of the item type) while the player holds fewer
// than the task asks: each won fight drops one of it by the task's chance, the entry's drop roll.
// The reply carries the new totals of the items that dropped.
void DropHeroTaskItems(const DevServer& server, CharacterDataProto& record, int wins,
                       SeededRandom& random, ResponseMsg& reply) {
    if (wins <= 0 || record.herotasks_size() == 0)
        return;
    const auto lines = ServerTable<Orvex::Config::HeroGrowthConfigTable>(server);
    std::vector<std::uint32_t> dropped;
    for (const auto& line : record.herotasks()) {
        const auto* entry = lines->GetHeroGrowthTaskEntry(line.taskid());
        if (entry == nullptr ||
            entry->type() != Orvex::Config::HeroTaskConfigTable::DROP_ITEM_TYPE ||
            entry->item() == 0)
            continue;
        for (int fight = 0; fight < wins && Holding(record, entry->item()) < entry->count();
             ++fight) {
            if (random.Next(100) >= entry->prob())
                continue;
            AddHolding(record, entry->item(), 1, nullptr);
            if (std::find(dropped.begin(), dropped.end(), entry->item()) == dropped.end())
                dropped.push_back(entry->item());
        }
    }
    for (const std::uint32_t item : dropped) {
        auto* total = reply.add_herotaskitems();
        total->set_id(item);
        total->set_count(Holding(record, item));
    }
}

void FillState(const CharacterDataProto& record, ResponseMsg& reply) {
    reply.set_success(true);
    reply.set_gold(record.gold());
    reply.set_exp(record.exp());
    reply.set_currentlevel(record.currentlevel());
    reply.set_floor(record.floor());
    SetTimestamp(reply.mutable_clienttime(), DateTime::UtcNow());
}

// Each boss record stands on the floor the records before it reached: a won boss moves one floor
// on (not past the last). False at the first that names another floor.
bool BossesStandOnTheirFloors(const BattleHookMsg& report, std::uint32_t floor,
                              std::uint32_t highest) {
    for (const OneBattleMsg& battle : report.battles()) {
        if (!battle.isboss())
            continue;
        if (static_cast<std::uint32_t>(battle.floor()) != floor)
            return false;
        if (battle.win() && floor < highest)
            ++floor;
    }
    return true;
}

// What a report may claim by the time it covers: no record ends later than the server's now, and
// the kills of its records together are at most MaxKillsPerSecond for each second from the report's
// start (the end of the last paid record, or the character's creation) to the record's end. Time
// already paid, or before the character, allows nothing: a stream of reports each covering an
// instant earns what the instants add up to, no more.
class KillAllowance {
public:
    KillAllowance(DateTime start, DateTime now) : _start(start), _now(now) {}

    OneBattleMsg Bounded(OneBattleMsg battle) {
        if (ToDateTime(battle.endtime()) > _now)
            SetTimestamp(battle.mutable_endtime(), _now);
        const DateTime end = ToDateTime(battle.endtime()).ToLocalTime();
        const double seconds = end > _start ? (end - _start).TotalSeconds() : 0.0;
        const auto allowed = std::max<std::int64_t>(
            0, static_cast<std::int64_t>(std::floor(seconds * kMaxKillsPerSecond)) - _claimed);
        const std::int64_t kills = std::clamp<std::int64_t>(battle.monstercount(), 0, allowed);
        battle.set_monstercount(static_cast<std::int32_t>(kills));
        battle.set_successivekill(std::clamp(battle.successivekill(), 0, battle.monstercount()));
        _claimed += kills;
        return battle;
    }

private:
    DateTime _start, _now;
    std::int64_t _claimed = 0;
};

ResponseMsg Sync(const DevRequest& request) {
    const BattleHookMsg report = ParseReport(request);
    const std::uint32_t highest = HighestStageFloor(request.Server());
    const DateTime now = DateTime::UtcNow();
    // The rules run ahead of the state's lock; a boss's daily task uses the state and runs them
    // under it.
    return TransactAhead<ResponseMsg>(request, [&](CharacterDataProto& record, ResponseMsg& reply) {
        if (!BossesStandOnTheirFloors(report, record.floor(), highest)) {
            reply.set_success(true);
            reply.set_message("FloorDiff");
            reply.set_floor(record.floor());
            return;
        }
        const std::uint32_t id = static_cast<std::uint32_t>(record.id());
        SeededRandom random(id, record.lastreport().seconds());
        SeededRandom taskDraws(id, kHeroTaskDraw, record.lastreport().seconds());
        int wins = 0;
        // A character's first report counts from its creation, the start its record holds: from
        // the request's arrival its end (in whole seconds) would come before the start.
        DateTime start = record.has_lastreport() ? ToDateTime(record.lastreport()).ToLocalTime()
                         : record.has_registertime()
                             ? ToDateTime(record.registertime()).ToLocalTime()
                             : DateTime::Now();
        // A report time stored past the server's now (before reports were bounded) counts from now.
        if (start > now.ToLocalTime())
            start = now.ToLocalTime();
        KillAllowance allowance(start, now);
        const CharacterData character = View(record);
        for (const OneBattleMsg& sent : report.battles()) {
            const OneBattleMsg battle = allowance.Bounded(sent);
            if (battle.isboss()) {
                if (battle.win() && record.floor() < highest) {
                    const OnHookReward boss = OnHookCalculater::GetBossReward(character, random);
                    Pay(request.Server(), record, boss);
                    auto* given = reply.mutable_bossreward();
                    given->set_gold(given->gold() + boss.gold);
                    if (boss.items) {
                        for (const auto& item : *boss.items) {
                            AddHolding(record, item.id(), item.count(), nullptr);
                            *given->add_items() = item;
                        }
                    }
                    GiveEquips(record, boss, reply);
                    record.set_floor(record.floor() + 1);
                    ++wins;
                }
                continue;
            }
            if (battle.win() && battle.monstercount() > 0)
                ++wins;
            const OnHookReward reward =
                record.level() == 1
                    ? OnHookCalculater::GetOnHookRewardInEarlyBattle(character, start, battle,
                                                                     random)
                    : OnHookCalculater::GetOnHookRewardInBattle(character, start, battle, random);
            Pay(request.Server(), record, reward);
            const DateTime end = ToDateTime(battle.endtime()).ToLocalTime();
            if (end > start)
                start = end;
        }
        DropHeroTaskItems(request.Server(), record, wins, taskDraws, reply);
        SetTimestamp(record.mutable_lastreport(), start.ToUniversalTime());
        if (std::any_of(report.battles().begin(), report.battles().end(),
                        [](const OneBattleMsg& battle) { return battle.isboss(); }))
            DailyTaskCounts::Count(request, record, DailyTaskCounts::Dungeon, 1);
        FillState(record, reply);
    });
}

// The offline reward and the fast battle pay an idle span by the same rule.
OnHookReward SpanReward(CharacterDataProto& record, const DevRequest& request,
                        platform::TimeSpan span) {
    std::vector<bool> flags;
    for (const std::string& text : request.All("autoSellSetting"))
        flags.push_back(text == "True" || text == "true");
    flags.resize(5, false);
    const bool autoSell[5] = {flags[0], flags[1], flags[2], flags[3], flags[4]};
    SeededRandom random(static_cast<std::uint32_t>(record.id()), record.lastreport().seconds());
    CharacterData character = View(record);
    return OnHookCalculater::GetOnHoodReward(character, autoSell, span, random);
}

ResponseMsg Offline(const DevRequest& request) {
    (void)request.Bool("smart");
    return TransactAhead<ResponseMsg>(request, [&](CharacterDataProto& record, ResponseMsg& reply) {
        const DateTime now = DateTime::UtcNow();
        const DateTime previous = record.has_lastreport() ? ToDateTime(record.lastreport()) : now;
        // Whole minutes are paid: the reward rounds its gold up, so a span of milliseconds paid
        // as one would pay each call a coin. The settlement is now, as the client counts from it.
        const std::int64_t minutes =
            now > previous ? static_cast<std::int64_t>((now - previous).TotalMinutes()) : 0;
        const DateTime settled = now;
        if (minutes > 0) {
            const OnHookReward reward = SpanReward(
                record, request, platform::TimeSpan::FromMinutes(static_cast<double>(minutes)));
            Pay(request.Server(), record, reward);
            reply.set_rewardgold(
                static_cast<std::uint64_t>(std::max<std::int64_t>(reward.gold, 0)));
            reply.set_rewardexp(std::max(reward.exp, 0.0));
        }
        SetTimestamp(reply.mutable_previousreport(), previous);
        SetTimestamp(reply.mutable_lastreport(), settled);
        SetTimestamp(record.mutable_lastreport(), settled);
        reply.set_difffloor(0);
        FillState(record, reply);
    });
}

ResponseMsg FastBattle(const DevRequest& request) {
    (void)request.Bool("smart");
    return TransactAhead<ResponseMsg>(request, [&](CharacterDataProto& record, ResponseMsg& reply) {
        const bool free = record.totalfastbattlecount() == 0;
        if (!free && Holding(record, kDiamondId) < kFastBattlePrice)
            throw Refusal{"钻石不足"};
        if (!free)
            AddHolding(record, kDiamondId, -kFastBattlePrice, nullptr);
        const std::int32_t n = record.totalfastbattlecount() + 1;
        record.set_totalfastbattlecount(n);
        record.set_dailyfastbattlecount(record.dailyfastbattlecount() + 1);
        record.set_fastbattlecount(record.fastbattlecount() + 1);
        const int minutes = kFastBattleBaseMinutes + std::min(n - 1, kFastBattleMaxExtraMinutes);
        const OnHookReward reward =
            SpanReward(record, request, platform::TimeSpan::FromMinutes(minutes));
        Pay(request.Server(), record, reward);
        reply.set_rewardgold(static_cast<std::uint64_t>(std::max<std::int64_t>(reward.gold, 0)));
        reply.set_rewardexp(std::max(reward.exp, 0.0));
        reply.set_totalfastbattlecount(n);
        reply.set_dailyfastbattlecount(record.dailyfastbattlecount());
        reply.set_fastbattlecount(record.fastbattlecount());
        reply.mutable_useditem()->set_id(kDiamondId);
        reply.mutable_useditem()->set_count(Holding(record, kDiamondId));
        FillState(record, reply);
    });
}

// One battle potion spent; none held refuses and spends nothing.
ResponseMsg TakeDrug(const DevRequest& request) {
    return TransactAhead<ResponseMsg>(request, [&](CharacterDataProto& record, ResponseMsg& reply) {
        if (Holding(record, kDrugId) < 1)
            throw Refusal{"瞬移药水不足"};
        AddHolding(record, kDrugId, -1, nullptr);
        reply.mutable_useditem()->set_id(kDrugId);
        reply.mutable_useditem()->set_count(Holding(record, kDrugId));
        FillState(record, reply);
    });
}

}  // namespace

DEVSERVER_DEFERRED_ENDPOINT(Game, "CharacterData", "Sync", ResponseMsg, Sync);
DEVSERVER_DEFERRED_ENDPOINT(Game, "CharacterData", "Offline", ResponseMsg, Offline);
DEVSERVER_DEFERRED_ENDPOINT(Game, "CharacterData", "FastBattle", ResponseMsg, FastBattle);
DEVSERVER_DEFERRED_ENDPOINT(Game, "CharacterData", "TakeDrug", ResponseMsg, TakeDrug);

}  // namespace devserver
