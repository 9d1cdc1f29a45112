// The solo raid's entry and finish and the hunt start, each one transaction on the stored character
// record. A won raid's rewards are one captain's draw of the solo raid's sample difficulty row.
#include <cstdint>
#include <string>

#include "Messages/RaidMsg.pb.h"
#include "Messages/VitalityMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/idle/RandomSource.h"
#include "data/modes/RaidRewardDraws.h"
#include "data/modes/BonusHunterTable.h"
#include "data/modes/TeamWorkSoloTable.h"
#include "data/modes/TeamWorkTable.h"
#include "devserver/state/SeededRandom.h"
#include "devserver/DevServer.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/state/OpenBattles.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/modes/VitalityRecord.h"
#include "devserver/state/DevTables.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::TeamWorkTable;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::RaidMsg;

// The solo difficulty row of the form's "mapid"; 400 for a code that names none.
Orvex::Config::DifficultyConfig SoloRow(const DevRequest& request) {
    const std::int64_t code = request.Int("mapid");
    if (code < INT32_MIN || code > INT32_MAX)
        throw DevHttpError(400, "mapid outside a raid code");
    const auto solo = ServerTable<Orvex::Config::TeamWorkSoloTable>(request.Server());
    const auto* series =
        solo->Contents().Find(TeamWorkTable::ParseMapId(static_cast<std::int32_t>(code)));
    const std::int32_t index = TeamWorkTable::ParseIndex(static_cast<std::int32_t>(code));
    if (series == nullptr || index < 0 || index >= series->value().degree_size()) {
        throw DevHttpError(400, "mapid names no solo raid");
    }
    return series->value().degree(index);
}

constexpr const char* kRaid = "raid";
constexpr const char* kHunt = "hunt";

// A solo raid is paid by a raid attempt, else an assist attempt, else a raid ticket (its new total
// in Items); refused without any.
RaidMsg Enter(const DevRequest& request) {
    SoloRow(request);
    return Transact<RaidMsg>(request, [&](CharacterDataProto& r, RaidMsg& reply) {
        if (r.raidchance() > 0) {
            r.set_raidchance(r.raidchance() - 1);
        } else if (r.raidassistantchance() > 0) {
            r.set_raidassistantchance(r.raidassistantchance() - 1);
        } else if (Holding(r, Orvex::Config::ConfigsExtensions::RAID_TICKET_ID) > 0) {
            AddHolding(r, Orvex::Config::ConfigsExtensions::RAID_TICKET_ID, -1,
                       reply.mutable_items());
        } else {
            throw Refusal{"次数不足"};
        }
        OpenBattles::Open(request.State(), r.id(), kRaid, request.Int("mapid"));
    });
}

RaidMsg Win(const DevRequest& request) {
    const auto row = SoloRow(request);
    const bool won = request.Bool("isWin");
    // The rewards are kept with the record; the reply lists their new totals. Only the raid an
    // accepted entry began ends here, once.
    return Transact<RaidMsg>(request, [&](CharacterDataProto& r, RaidMsg& reply) {
        OpenBattles::CloseOrRefuse(request.State(), r.id(), kRaid, request.Int("mapid"));
        if (won) {
            // Drawn for the character and its raid count, so two runs of the same play win the
            // same rewards whatever else drew from the shared source.
            SeededRandom random(static_cast<std::uint32_t>(r.id()), r.totalraidcount());
            for (const auto& [id, count] :
                 Orvex::Config::RaidRewardDraws::GetRewards(row, random)) {
                auto* item = reply.add_rewards();
                item->set_id(id);
                item->set_count(count);
            }
            r.set_raidcount(r.raidcount() + 1);
            r.set_totalraidcount(r.totalraidcount() + 1);
        }
        for (const auto& reward : reply.rewards())
            *reply.add_items() = DevGearRecord::AddItem(r, reward.id(), reward.count());
        reply.set_raidchance(r.raidchance());
        reply.set_raidcount(r.raidcount());
        reply.set_raidassistantchance(r.raidassistantchance());
    });
}

// A hunt of type "index" spends one point of vitality and plays the type's first difficulty.
Orvex::Message::VitalityMsg StartHunt(const DevRequest& request) {
    const std::int64_t type = request.Int("index");
    request.Int("battleCfgId");
    const auto hunts = ServerTable<Orvex::Config::BonusHunterTable>(request.Server());
    if (type < 0 || type > 1 || !hunts->Contents().Contains(static_cast<std::int32_t>(type))) {
        throw DevHttpError(400, "index names no hunt type");
    }
    using Orvex::Message::VitalityMsg;
    return Transact<VitalityMsg>(request, [&](CharacterDataProto& r, VitalityMsg& reply) {
        CatchUpVitality(request.Server(), r, platform::DateTime::UtcNow());
        if (r.vitalityhp() < 1)
            throw Refusal{"体力不足"};
        r.set_vitalityhp(r.vitalityhp() - 1);
        *reply.mutable_vitalityhptime() = r.vitalityhptime();
        OpenBattles::Open(request.State(), r.id(), kHunt);
        reply.set_vitalityhp(r.vitalityhp());
        reply.set_diffculty(0);
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Raid", "Enter", RaidMsg, Enter);
DEVSERVER_ENDPOINT(Game, "Raid", "Win", RaidMsg, Win);
DEVSERVER_ENDPOINT(Game, "Vitality", "Start", Orvex::Message::VitalityMsg, StartHunt);

}  // namespace devserver
