// The duel arena's and the duel ranking's requests over the request client. Accepted replies are
// logged and go through the duel reply rules into the store before they are returned; refused ones
// are logged as errors and returned, the store untouched. The own rank ("PVP"/"GetSelfRank") and the
// duel battle's result are DuelBattleRequests.h's.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class PVPMsg;
class TopTwentyMsg;
class TwentyPlayerMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Duel {

// "PVP"/"CheckPVPChance", three sends: the attempts left and the duel record.
platform::Task<void> CheckPVPChance(Net::OXRestClient& rest);
// "PVP"/"StartDuel" with "battleCfgId", interactive: the attempts, item totals, a daily task step.
platform::Task<Message::PVPMsg> StartDuel(Net::OXRestClient& rest, std::uint32_t battleCfgId);
// "PVP"/"BuyDuelChance", interactive: the attempts, the record's ChanceBuyTimes only, items.
platform::Task<Message::PVPMsg> BuyDuelChance(Net::OXRestClient& rest);
// "PVP"/"RematchOpponent", interactive: the whole record and item totals.
platform::Task<Message::PVPMsg> RematchOpponent(Net::OXRestClient& rest);
// "PVP"/"GetTopTwenty", not interactive, sent once: the own rank stored, then `callback`.
void GetPVPRank(Net::OXRestClient& rest,
                std::function<void(const Message::TopTwentyMsg&)> callback);
// "PVP"/"GetTwentyPVPPlayer" with "start", interactive, sent once: the twenty ranks from start.
void GetTwentyPVPPlayer(Net::OXRestClient& rest, std::int32_t start,
                        std::function<void(const Message::TwentyPlayerMsg&)> callback);

}  // namespace Orvex::Duel
