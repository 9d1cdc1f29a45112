// The encounter requests of contract "PVP": meeting another player of this server, and the reward
// for inviting one, once for each player met.
#include <algorithm>

#include "Messages/EncounterMsg.pb.h"
#include "data/social/EncounterTable.h"
#include "devserver/state/PlayerRecords.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/state/OpenBattles.h"
#include "devserver/social/DevSocial.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;

// The first other character of this server, as the player met (remembered: an invitation pays
// once for each player met).
Orvex::Message::EncounterMsg GetEncounter(const DevRequest& request) {
    const std::uint32_t self = DevSocial::Self(request);
    Orvex::Message::EncounterMsg reply;
    for (std::uint32_t id : DevSocial::CharacterIds(request)) {
        if (id == self)
            continue;
        if (auto summary = PlayerRecords::Summary(request.State(), id)) {
            *reply.mutable_opponentdata() = std::move(*summary);
            reply.set_success(true);
            request.State().Execute(
                "INSERT OR REPLACE INTO encounter_met (player, met) VALUES (?, ?)",
                {std::int64_t{self}, std::int64_t{id}});
            return reply;
        }
    }
    return RefusedReply<Orvex::Message::EncounterMsg>("没有可遇到的玩家");
}

Orvex::Message::EncounterMsg StartEncounter(const DevRequest& request) {
    request.Int("teammate");
    request.Int("battleCfgId");
    request.Int("tile");
    Orvex::Message::EncounterMsg reply;
    OpenBattles::Open(request.State(), DevSocial::Self(request), "encounter");
    reply.set_success(true);
    return reply;
}

// One loot entry of the encounter table at its smallest count, added to the caller's items, once
// for each player met; the reply carries the item's new total.
Orvex::Message::EncounterMsg InviteEncounter(const DevRequest& request) {
    const auto table = ServerTable<Orvex::Config::EncounterTable>(request.Server());
    const std::uint32_t self = DevSocial::Self(request);
    DevState& state = request.State();
    // The invitation is checked, paid and recorded in one transaction: a player met pays once.
    return Transact<Orvex::Message::EncounterMsg>(
        request, [&](CharacterDataProto& r, Orvex::Message::EncounterMsg& granted) {
            const auto met = state.Select("SELECT met FROM encounter_met WHERE player = ?",
                                          {std::int64_t{self}});
            if (met.empty())
                throw Refusal{"没有遇到的玩家"};
            const std::int64_t metId = std::get<std::int64_t>(met.front()[0]);
            if (!state
                     .Select("SELECT 1 FROM encounter_invites WHERE player = ? AND met = ?",
                             {std::int64_t{self}, metId})
                     .empty())
                throw Refusal{"已经邀请过这位玩家"};
            // Seeded by the two players: the server's threads each draw from a shared source of
            // their own.
            SeededRandom random(static_cast<std::uint32_t>(self), 5, metId);
            const auto* loot = table->LootAt(random.Next(table->LootWeightTotal()));
            if (loot == nullptr)
                throw Refusal{"没有奖励配置"};
            const std::int64_t count = std::max<std::int64_t>(loot->mincount(), 1);
            // Gold, coin and diamonds live in their own fields, not the item list.
            AddHolding(r, loot->itemid(), count, granted.mutable_otheritems());
            state.Execute("INSERT INTO encounter_invites (player, met) VALUES (?, ?)",
                          {std::int64_t{self}, metId});
        });
}

}  // namespace
}  // namespace devserver

using Orvex::Message::EncounterMsg;

DEVSERVER_ENDPOINT(Game, "PVP", "GetEncounter", EncounterMsg, devserver::GetEncounter);
DEVSERVER_ENDPOINT(Game, "PVP", "GetEncounterWy", EncounterMsg, devserver::GetEncounter);
DEVSERVER_ENDPOINT(Game, "PVP", "StartEncounter", EncounterMsg, devserver::StartEncounter);
DEVSERVER_ENDPOINT(Game, "PVP", "InviteEncounter", EncounterMsg, devserver::InviteEncounter);
