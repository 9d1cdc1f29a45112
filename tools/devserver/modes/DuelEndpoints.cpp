// The duel arena of contract "PVP". The ranking lives in the SQLite table duel_ranks (character id to
// position, 1 the best); the opponents offered are other characters of this server, ranked or not. A
// won duel against a better-placed opponent takes its position and gives the loser the winner's (the
// end of the ranking for an unranked winner); a player's first win while neither is ranked places
// it at the end of the ranking. A finish counts only for the duel a successful start began (one
// attempt spent). Each operation is one transaction.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/MapEntries.h"
#include "devserver/state/PlayerRecords.h"
#include "devserver/progression/DailyTaskCounts.h"
#include "devserver/DevServer.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/ModeForm.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/progression/ServedTicketPrice.h"
#include "devserver/state/DevCharacterRecord.h"
#include "framework/schema/SchemaCodec.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::PVPMsg;
using Orvex::Message::PvpOpponentMsg;

constexpr std::int32_t kFirstChances = 5;  // attempts of a player's first duel record
constexpr std::int64_t kRematchPrice = 20;

// Position 0 stands for an unranked character in this code: no row gives 0, and stored positions
// begin at 1.
std::int32_t RankOf(DevState& state, std::uint32_t character) {
    const auto rows =
        state.Select("SELECT rank FROM duel_ranks WHERE character = ?", {std::int64_t{character}});
    return rows.empty() ? 0 : static_cast<std::int32_t>(std::get<std::int64_t>(rows[0][0]));
}

void SetRank(DevState& state, std::uint32_t character, std::int32_t rank) {
    state.Execute("INSERT OR REPLACE INTO duel_ranks VALUES (?, ?)",
                  {std::int64_t{character}, std::int64_t{rank}});
}

// The first duel record of a player with its attempts; empty opponent slots take the first other
// characters not offered yet (characters created later fill them).
void EnsureDuel(DevState& state, std::int32_t serverId, CharacterDataProto& r) {
    // The test has to come before mutable_pvpinfo, which creates the message: afterwards
    // has_pvpinfo is true, so the first attempts are given once and a player who has spent them
    // all gets no new five.
    if (!r.has_pvpinfo())
        r.set_pvpchance(kFirstChances);
    auto& info = *r.mutable_pvpinfo();
    std::uint32_t slots[3] = {info.currentopponent(), info.currentopponent2(),
                              info.currentopponent3()};
    for (const auto& row : state.Select(
             "SELECT id FROM characters WHERE server_id = ? AND id != ? AND data IS NOT NULL "
             "ORDER BY id",
             {std::int64_t{serverId}, std::int64_t{r.id()}})) {
        const auto id = static_cast<std::uint32_t>(std::get<std::int64_t>(row[0]));
        // A slot of 0 is empty. With slots 7, 0, 0 and characters 3, 7 and 9, character 3 fills
        // the second slot, 7 is passed over as already offered, and 9 fills the third.
        auto* empty = std::find(std::begin(slots), std::end(slots), 0u);
        if (empty == std::end(slots))
            break;
        if (std::find(std::begin(slots), std::end(slots), id) == std::end(slots))
            *empty = id;
    }
    info.set_currentopponent(slots[0]);
    info.set_currentopponent2(slots[1]);
    info.set_currentopponent3(slots[2]);
}

// MAX over an empty table yields one row holding NULL; COALESCE turns it into 0, so std::get finds
// an integer and LastRank + 1 gives position 1 to the first ranked player.
std::int32_t LastRank(DevState& state) {
    const auto rows = state.Select("SELECT COALESCE(MAX(rank), 0) FROM duel_ranks");
    return static_cast<std::int32_t>(std::get<std::int64_t>(rows[0][0]));
}

// Common frame of the operations that work on the duel record: op runs inside Transact, on a
// record whose pvpinfo exists and whose slots have been filled as far as characters allow. A
// Refusal thrown by op leaves through here, before the reply gets its attempts.
template <class Op>
PVPMsg Duel(const DevRequest& request, Op op) {
    const std::int32_t serverId = request.Server().Options().ServerId;
    return Transact<PVPMsg>(request, [&](DevGearRecord& gear, PVPMsg& reply) {
        EnsureDuel(request.State(), serverId, gear.Record());
        op(gear, reply);
        reply.set_pvpchance(gear.Record().pvpchance());
    });
}

void WithInfo(const CharacterDataProto& r, PVPMsg& reply) {
    *reply.mutable_pvpinfo() = r.pvpinfo();
}

PVPMsg CheckPVPChance(const DevRequest& request) {
    return Duel(request,
                [](DevGearRecord& gear, PVPMsg& reply) { WithInfo(gear.Record(), reply); });
}

PVPMsg StartDuel(const DevRequest& request) {
    request.Int("battleCfgId");
    DevState& state = request.State();
    return Duel(request, [&](DevGearRecord& gear, PVPMsg&) {
        auto& r = gear.Record();
        if (r.pvpchance() <= 0)
            throw Refusal{"挑战次数不足"};
        r.set_pvpchance(r.pvpchance() - 1);
        DailyTaskCounts::Count(request, r, DailyTaskCounts::Duel, 1);
        // This row is the open duel that FinishDuel asks for and deletes. Two starts in a row
        // spend two attempts but still allow one finish.
        state.Execute("INSERT OR REPLACE INTO duel_battles VALUES (?)", {std::int64_t{r.id()}});
    });
}

PVPMsg BuyDuelChance(const DevRequest& request) {
    return Duel(request, [&](DevGearRecord& gear, PVPMsg& reply) {
        auto& r = gear.Record();
        // The price depends on the purchases counted so far, so a first purchase is priced with a
        // count of 0; the counter goes up after the payment.
        const std::int64_t diamonds =
            AttemptPrice(request.Server(), Orvex::Config::TicketType::DuelTicket,
                         r.pvpinfo().chancebuytimes(), r.diamond());
        gear.Pay({{DevGearRecord::DiamondId, diamonds}}, reply.mutable_items());
        r.set_pvpchance(r.pvpchance() + 1);
        r.mutable_pvpinfo()->set_chancebuytimes(r.pvpinfo().chancebuytimes() + 1);
        *reply.mutable_pvpinfo() = r.pvpinfo();
    });
}

// The slots turn by one: every opponent moves a slot up, the first goes last.
PVPMsg RematchOpponent(const DevRequest& request) {
    return Duel(request, [](DevGearRecord& gear, PVPMsg& reply) {
        const std::vector<DevGearRecord::Cost> price{{DevGearRecord::DiamondId, kRematchPrice}};
        if (!gear.CanPay(price))
            throw Refusal{"钻石不足"};
        auto& info = *gear.Record().mutable_pvpinfo();
        gear.Pay(price, reply.mutable_items());
        // The first id is kept aside because the next line overwrites it. Opponents 4, 7, 9 become
        // 7, 9, 4, and three rematches bring back the first order. An empty slot moves along too
        // and can be filled by EnsureDuel at the next call.
        const std::uint32_t first = info.currentopponent();
        info.set_currentopponent(info.currentopponent2());
        info.set_currentopponent2(info.currentopponent3());
        info.set_currentopponent3(first);
        info.set_arenarefreshtimes(info.arenarefreshtimes() + 1);
        *reply.mutable_pvpinfo() = info;
    });
}

// Maps the zero-based index, as the client sends it and as GetOpponent counts, to the opponent's
// id. An empty slot returns 0, which callers have to test before they use it as a character id.
std::uint32_t Slot(const Orvex::Data::PVPProto& info, std::int64_t index) {
    switch (index) {
        case 0:
            return info.currentopponent();
        case 1:
            return info.currentopponent2();
        case 2:
            return info.currentopponent3();
        default:
            throw DevHttpError(400, "index names no opponent slot");
    }
}

PVPMsg FinishDuel(const DevRequest& request) {
    const bool won = request.Bool("win");
    const std::int64_t index = request.Int("index");
    ModeForm::Read<Orvex::DataStructs::DetailPlayerBattleInfo>(request, "battleRecord");
    ModeForm::Read<Orvex::DataStructs::DetailPlayerBattleInfo>(request, "battleRecordVs");
    DevState& state = request.State();
    return Duel(request, [&](DevGearRecord& gear, PVPMsg& reply) {
        auto& r = gear.Record();
        // A bad index, an empty slot and a missing duel are all turned away before the row is
        // deleted, so such a request does not use up the open duel.
        const std::uint32_t opponent = Slot(r.pvpinfo(), index);
        if (opponent == 0)
            throw Refusal{"没有对手"};
        if (state.Select("SELECT 1 FROM duel_battles WHERE character = ?", {std::int64_t{r.id()}})
                .empty())
            throw Refusal{"没有进行中的挑战"};
        // Deleted for a win and a loss alike; a repeated finish then finds no row and is refused.
        state.Execute("DELETE FROM duel_battles WHERE character = ?", {std::int64_t{r.id()}});
        // Both positions are read before either is written, since the exchange below needs the old
        // values of both.
        const std::int32_t previous = RankOf(state, r.id());
        const std::int32_t theirs = RankOf(state, opponent);
        std::int32_t current = previous;
        auto& info = *r.mutable_pvpinfo();
        if (won) {
            // The test against 0 is needed because 0, for unranked, would compare as better than
            // position 1. If 8 beats 3, the winner gets 3 and the loser 8; if 3 beats 8, nothing
            // moves. If an unranked player beats 3 in a ranking of ten, the winner gets 3 and the
            // loser 11.
            if (theirs != 0 && (previous == 0 || theirs < previous)) {
                current = theirs;
                // An unranked winner sends the loser to the end of the ranking.
                SetRank(state, opponent, previous != 0 ? previous : LastRank(state) + 1);
                SetRank(state, r.id(), theirs);
            } else if (previous == 0) {
                // Reached when neither player is ranked. The winner alone gets a row: position 1
                // in an empty ranking, 11 after ten others.
                current = LastRank(state) + 1;
                SetRank(state, r.id(), current);
            }
            info.set_successivewin(info.successivewin() + 1);
            r.set_duelwincount(r.duelwincount() + 1);
            r.set_totalduelwincount(r.totalduelwincount() + 1);
            // A bestrank of 0 means none recorded yet, so the first position is taken as it is;
            // later a smaller number replaces it, as 3 replaces 5 while 8 does not.
            if (current != 0 && (info.bestrank() == 0 || current < info.bestrank()))
                info.set_bestrank(current);
        } else {
            info.set_successivewin(0);
        }
        WithInfo(r, reply);
        reply.set_currentranking(current);
        reply.set_previousrank(previous);
        reply.set_duelwincount(r.duelwincount());
        reply.set_totalduelwincount(r.totalduelwincount());
    });
}

PvpOpponentMsg GetOpponent(const DevRequest& request) {
    CharacterDataProto record;
    // Duel is run for its filling of the slots; its reply is dropped, and the record is copied out
    // because gear is not available after the call.
    Duel(request, [&](DevGearRecord& gear, PVPMsg&) { record = gear.Record(); });
    PvpOpponentMsg reply;
    reply.set_success(true);
    // The mutable calls put all three opponents into the reply, even for empty slots. An
    // opponent's place here therefore equals the index FinishDuel expects.
    Orvex::Message::PvpOpponentData* slots[3] = {
        reply.mutable_opponent(), reply.mutable_opponent2(), reply.mutable_opponent3()};
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t id = Slot(record.pvpinfo(), i);
        // The opponent's whole set-up: the duel builds its hero from it.
        const auto summary = id == 0 ? std::nullopt : PlayerRecords::Summary(request.State(), id);
        if (!summary)
            continue;
        *slots[i]->mutable_simple() = *summary;
        slots[i]->set_rank(RankOf(request.State(), id));
    }
    return reply;
}

// The ranking's positions first..last with each holder's summary (a holder without one left out).
template <class Map>
void RankedSummaries(DevState& state, std::int64_t first, std::int64_t last, Map* into) {
    // Both ends belong to the range. The map is keyed by position, so a holder left out shows as a
    // missing key and the others keep their numbers.
    for (const auto& row :
         state.Select("SELECT rank, character FROM duel_ranks WHERE rank BETWEEN ? AND ? ORDER BY "
                      "rank",
                      {first, last})) {
        const auto id = static_cast<std::uint32_t>(std::get<std::int64_t>(row[1]));
        if (auto summary = PlayerRecords::Summary(state, id))
            Orvex::Data::MapEntries::Set(
                into, static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])), *summary);
    }
}

// The caller's position as decimal text ("0" unranked).
Orvex::Message::CommonMsg GetSelfRank(const DevRequest& request) {
    // Goes past Duel, so asking for the position does not fill the opponent slots.
    const std::uint32_t self = ModeRecord::Read(request).id();
    Orvex::Message::CommonMsg reply;
    reply.set_success(true);
    reply.set_message(std::to_string(RankOf(request.State(), self)));
    return reply;
}

Orvex::Message::TopTwentyMsg GetTopTwenty(const DevRequest& request) {
    DevState& state = request.State();
    const std::uint32_t self = ModeRecord::Read(request).id();
    Orvex::Message::TopTwentyMsg reply;
    RankedSummaries(state, 1, 20, reply.mutable_rankingdata());
    const auto count = state.Select("SELECT COUNT(*) FROM duel_ranks");
    reply.set_totalcount(static_cast<std::int32_t>(std::get<std::int64_t>(count[0][0])));
    reply.set_selfrank(RankOf(state, self));
    return reply;
}

// The twenty positions from "start" (at least 1).
Orvex::Message::TwentyPlayerMsg GetTwentyPVPPlayer(const DevRequest& request) {
    // A start of 0 or below is read as 1 and gives positions 1 to 20; 21 gives 21 to 40.
    const std::int64_t start = std::max<std::int64_t>(request.Int("start"), 1);
    Orvex::Message::TwentyPlayerMsg reply;
    RankedSummaries(request.State(), start, start + 19, reply.mutable_rankingdata());
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "PVP", "CheckPVPChance", PVPMsg, CheckPVPChance);
DEVSERVER_ENDPOINT(Game, "PVP", "GetSelfRank", Orvex::Message::CommonMsg, GetSelfRank);
DEVSERVER_ENDPOINT(Game, "PVP", "StartDuel", PVPMsg, StartDuel);
DEVSERVER_ENDPOINT(Game, "PVP", "BuyDuelChance", PVPMsg, BuyDuelChance);
DEVSERVER_ENDPOINT(Game, "PVP", "RematchOpponent", PVPMsg, RematchOpponent);
DEVSERVER_ENDPOINT(Game, "PVP", "FinishDuel", PVPMsg, FinishDuel);
DEVSERVER_ENDPOINT(Game, "PVP", "GetOpponent", PvpOpponentMsg, GetOpponent);
DEVSERVER_ENDPOINT(Game, "PVP", "GetTopTwenty", Orvex::Message::TopTwentyMsg, GetTopTwenty);
DEVSERVER_ENDPOINT(Game, "PVP", "GetTwentyPVPPlayer", Orvex::Message::TwentyPlayerMsg,
                   GetTwentyPVPPlayer);

}  // namespace devserver
