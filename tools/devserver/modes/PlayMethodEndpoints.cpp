// The trial, boss-fight and raid-attempt endpoints: attempts (or a mode's ticket once none is left),
// purchases for diamonds, the trial code and the boss-fight progress, each request one transaction on the stored character record. The
// server trusts the reported progress (a development server, see the README).
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Messages/OnHookMsg.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/MapEntries.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/modes/ChestConfigTable.h"
#include "data/modes/TrialConfigTable.h"
#include "devserver/DevServer.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/http/ModeForm.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/state/OpenBattles.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/progression/ServedTicketPrice.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"

namespace devserver {
namespace {

using Orvex::Config::ActivityTimeTable;
using Orvex::Config::BossFightConfigTable;
using Orvex::Config::TrialConfigTable;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::PlayMethodMsg;

constexpr std::int32_t kBossDifficulties = 3;
constexpr std::uint32_t kGold = 100001;
constexpr std::uint32_t kTrialChestDraw = 10;  // the seeded stream of the trial chests' openings

using Paid = std::function<void(CharacterDataProto&, PlayMethodMsg&)>;

// One attempt of a mode: a chance, or with none left one of the mode's tickets (its new total in
// Items); refused without either. `paid` runs in the same transaction once the attempt is paid.
template <class Get, class Set>
PlayMethodMsg Enter(const DevRequest& request, Get chance, Set setChance, std::uint32_t ticket,
                    const Paid& paid = {}) {
    return Transact<PlayMethodMsg>(request, [&](CharacterDataProto& r, PlayMethodMsg& reply) {
        const std::int32_t left = (r.*chance)();
        if (left > 0) {
            (r.*setChance)(left - 1);
            reply.set_chance(left - 1);
        } else if (Holding(r, ticket) > 0) {
            AddHolding(r, ticket, -1, reply.mutable_items());
            reply.set_chance(left);
        } else {
            throw Refusal{"次数不足"};
        }
        if (paid)
            paid(r, reply);
    });
}

// One more attempt of a mode at the ticket table's price for the day's next purchase.
template <class Chance, class SetChance, class Buys, class SetBuys>
PlayMethodMsg Buy(const DevRequest& request, Orvex::Config::TicketType type, Chance chance,
                  SetChance setChance, Buys buys, SetBuys setBuys) {
    return Transact<PlayMethodMsg>(request, [&](CharacterDataProto& r, PlayMethodMsg& reply) {
        PayNextAttempt(request.Server(), type, (r.*buys)(), r);
        (r.*setChance)((r.*chance)() + 1);
        (r.*setBuys)((r.*buys)() + 1);
        reply.set_diamond(r.diamond());
        reply.set_diamondconsume(r.diamondconsume());
        reply.set_chance((r.*chance)());
        reply.set_buydaily((r.*buys)());
    });
}

constexpr const char* kTrial = "trial";

// A battle's entry opens the run its finish reports, in the transaction that pays the attempt; a
// sweep (mopping up) plays none.
PlayMethodMsg EnterTrial(const DevRequest& request) {
    const bool sweep = request.Bool("moppingUp");
    const Paid open = [&](CharacterDataProto& r, PlayMethodMsg&) {
        OpenBattles::Open(request.State(), r.id(), kTrial);
    };
    return Enter(request, &CharacterDataProto::trialchance, &CharacterDataProto::set_trialchance,
                 Orvex::Config::ConfigsExtensions::TRIAL_TICKET_ID, sweep ? Paid() : open);
}

PlayMethodMsg BuyTrialTimes(const DevRequest& request) {
    return Buy(request, Orvex::Config::TicketType::Trial, &CharacterDataProto::trialchance,
               &CharacterDataProto::set_trialchance, &CharacterDataProto::trialbuydaily,
               &CharacterDataProto::set_trialbuydaily);
}

// The run's percentage replaces the stored one when higher; a full run moves on to the next floor
// (the first floor of the next trial after a trial's last), which the chests of a run then count.
std::int32_t NextTrialCode(const DevRequest& request, std::int32_t stored, std::int32_t progress) {
    const std::int32_t trial = TrialConfigTable::ParseTrialId(stored);
    const std::int32_t floor = TrialConfigTable::ParseFloor(stored);
    std::int32_t next = TrialConfigTable::GetSaveCode(trial, floor, progress);
    if (progress >= 100) {
        const auto table = ServerTable<TrialConfigTable>(request.Server());
        const auto* row = table->Contents().Find(static_cast<std::uint32_t>(trial));
        if (row != nullptr && floor < row->value().param_size()) {
            next = TrialConfigTable::GetSaveCode(trial, floor + 1, 0);
        } else if (table->Contents().Contains(static_cast<std::uint32_t>(trial + 1))) {
            next = TrialConfigTable::GetSaveCode(trial + 1, 1, 0);
        }
    }
    return std::max(stored, next);
}

// The chests the run's progress reached on its floor, as the result screen shows them for that
// code, opened as the chest table opens them: one treasure drawn for each (chest, count) pair, all
// of its items times the count, twice that while the trial's double-reward window is open (as the
// trial menu shows them). Added to the record, their totals in Items and what they paid in
// Rewards. A floor or level without chest rows pays nothing. The draw is seeded by the character,
// the run's code and the attempts left, so a replayed run opens the same treasures.
void PayTrialChests(const DevRequest& request, std::int32_t runCode, CharacterDataProto& r,
                    PlayMethodMsg& reply) {
    Orvex::Config::ChestConfigTable::RewardMap paid;
    try {
        const auto trials = ServerTable<TrialConfigTable>(request.Server());
        const auto chests = ServerTable<Orvex::Config::ChestConfigTable>(request.Server());
        SeededRandom random(static_cast<std::uint32_t>(r.id()), kTrialChestDraw,
                            (static_cast<std::int64_t>(runCode) << 16) ^ r.trialchance());
        paid = chests->GetRewards(trials->GetChests(runCode, r.level()), random);
    } catch (const std::exception&) {
        return;  // no chest rows for this floor or level
    }
    const auto times = ServerTable<ActivityTimeTable>(request.Server());
    const std::int64_t factor =
        times->IsActivityEnabled(ActivityClock::ServerOpenTime(), ActivityClock::Now(),
                                 ActivityTimeTable::ActivityTimeType::Trial)
            ? 2
            : 1;
    for (const auto& [item, count] : paid) {
        const std::int64_t amount = count * factor;
        AddHolding(r, item, amount, reply.mutable_items());
        auto* reward = reply.add_rewards();
        reward->set_key(item);
        reward->set_value(amount);
    }
}

PlayMethodMsg FinishTrial(const DevRequest& request) {
    const std::int64_t progress = request.Int("progress");
    if (progress < 0 || progress > 100)
        throw DevHttpError(400, "progress outside 0 to 100");
    return Transact<PlayMethodMsg>(request, [&](CharacterDataProto& r, PlayMethodMsg& reply) {
        OpenBattles::CloseOrRefuse(request.State(), r.id(), kTrial);
        const std::int32_t run = TrialConfigTable::GetSaveCode(
            TrialConfigTable::ParseTrialId(r.trial()), TrialConfigTable::ParseFloor(r.trial()),
            static_cast<std::int32_t>(progress));
        PayTrialChests(request, run, r, reply);
        r.set_trial(NextTrialCode(request, r.trial(), static_cast<std::int32_t>(progress)));
        reply.set_progress(r.trial());
    });
}

std::int32_t BossProgress(const CharacterDataProto& r, std::uint32_t bossId) {
    const auto* entry = Orvex::Data::MapEntries::Find(r.bossfightdata().contents(), bossId);
    return entry ? entry->value() : 0;
}

std::uint32_t FightCode(const DevRequest& request) {
    const std::int64_t code = request.Int("progress");
    if (code < 0 || code > UINT32_MAX)
        throw DevHttpError(400, "progress outside a fight code");
    return static_cast<std::uint32_t>(code);
}

// A boss difficulty's gold, paid for the fight won and again for each sweep of it.
void PayBossGold(CharacterDataProto& r, std::int32_t difficulty, PlayMethodMsg& reply) {
    const std::int64_t gold = 100 * (difficulty + 1);
    AddHolding(r, kGold, gold, reply.mutable_items());
    auto* reward = reply.add_rewards();
    reward->set_key(kGold);
    reward->set_value(gold);
}

// A difficulty already won is settled at once: its reward is added and comes with the reply.
PlayMethodMsg EnterBossFight(const DevRequest& request) {
    const std::uint32_t code = FightCode(request);
    request.Int("battleCfgId");
    const std::uint32_t boss = BossFightConfigTable::BossIdOfCode(code);
    const auto difficulty = static_cast<std::int32_t>(BossFightConfigTable::DifficultyOfCode(code));
    return Enter(request, &CharacterDataProto::bossfightchance,
                 &CharacterDataProto::set_bossfightchance,
                 Orvex::Config::ConfigsExtensions::MONSTER_TICKET_ID,
                 [&](CharacterDataProto& r, PlayMethodMsg& reply) {
                     if (difficulty < BossProgress(r, boss))
                         PayBossGold(r, difficulty, reply);
                 });
}

PlayMethodMsg BuyBossFightTimes(const DevRequest& request) {
    return Buy(request, Orvex::Config::TicketType::BossFight, &CharacterDataProto::bossfightchance,
               &CharacterDataProto::set_bossfightchance, &CharacterDataProto::bossfightbuydaily,
               &CharacterDataProto::set_bossfightbuydaily);
}

PlayMethodMsg FinishBossFight(const DevRequest& request) {
    const auto boss = ModeForm::Read<Orvex::Message::BossFightMsg>(request, "bossMsg");
    if (boss.progress() < 0)
        throw DevHttpError(400, "progress outside a fight code");
    const auto code = static_cast<std::uint32_t>(boss.progress());
    const std::uint32_t id = BossFightConfigTable::BossIdOfCode(code);
    const auto won = static_cast<std::int32_t>(BossFightConfigTable::DifficultyOfCode(code)) + 1;
    return Transact<PlayMethodMsg>(request, [&](CharacterDataProto& r, PlayMethodMsg& reply) {
        const std::int32_t value = std::min(kBossDifficulties, std::max(BossProgress(r, id), won));
        Orvex::Data::MapEntries::Set(r.mutable_bossfightdata()->mutable_contents(), id, value);
        reply.set_progress(BossFightConfigTable::GetProgressCode(id, value));
        // The won fight pays what its sweeps will, so the result screen shows what it earned.
        PayBossGold(r, won - 1, reply);
    });
}

PlayMethodMsg BuyRaidChance(const DevRequest& request) {
    return Buy(request, Orvex::Config::TicketType::Raid, &CharacterDataProto::raidchance,
               &CharacterDataProto::set_raidchance, &CharacterDataProto::raidbuydaily,
               &CharacterDataProto::set_raidbuydaily);
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Trial", "EnterTrial", PlayMethodMsg, EnterTrial);
DEVSERVER_ENDPOINT(Game, "Trial", "BuyTrialTimes", PlayMethodMsg, BuyTrialTimes);
DEVSERVER_ENDPOINT(Game, "Trial", "FinishTrial", PlayMethodMsg, FinishTrial);
DEVSERVER_ENDPOINT(Game, "BossFight", "EnterBossFight", PlayMethodMsg, EnterBossFight);
DEVSERVER_ENDPOINT(Game, "BossFight", "BuyBossFightTimes", PlayMethodMsg, BuyBossFightTimes);
DEVSERVER_ENDPOINT(Game, "BossFight", "FinishBossFight", PlayMethodMsg, FinishBossFight);
DEVSERVER_ENDPOINT(Game, "Raid", "BuyChance", PlayMethodMsg, BuyRaidChance);

}  // namespace devserver
