// The duel battle's requests of the game server ("PVP"): the opponents on offer, the fight's result
// (sent as the answer to the duel battle's outcome) and the own rank. Three sends each, records as
// their JSON text; each reply goes through the duel reply rules into the player's state before it
// is returned. The arena's own requests are DuelRequests.h's.
#pragma once

#include <cstdint>

#include "platform/engine/Task.h"

namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}
namespace Orvex::Message {
class PVPMsg;
class PvpOpponentMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Duel {

// "GetOpponent" without fields: the three opponents on offer (a refusal logged, returned).
platform::Task<Message::PvpOpponentMsg> GetDuelOpponent(Net::OXRestClient& rest);
// "FinishDuel" with "win", "index", "battleRecord" and "battleRecordVs", interactive. An accepted
// reply sets the ranking, the duel state (the chosen opponent kept), items and win counts, refreshes
// the task progress, gets Success := win and is published; a refused one is logged and returned as
// it came.
platform::Task<Message::PVPMsg> ReportDuelResult(
    Net::OXRestClient& rest, bool win, std::int32_t index,
    const DataStructs::DetailPlayerBattleInfo& record,
    const DataStructs::DetailPlayerBattleInfo& recordVs);
// "GetSelfRank", interactive: the own rank parsed from Message, 0 when it is no number.
platform::Task<std::int32_t> GetSelfPvpRank(Net::OXRestClient& rest);

// Installs ReportDuelResult as the answer to the duel battle's DuelFinished.
void InstallDuelBattleRequests();

}  // namespace Orvex::Duel
