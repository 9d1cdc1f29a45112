// The requests of the met player: "PVP/GetEncounterWy" (the player met in the main battle) and
// "PVP/InviteEncounter" (the invitation to fight along), both interactive with 3 sends. Each
// applies its reply before returning it, whatever its Success; a transport failure throws.
#pragma once

#include "platform/engine/Task.h"

namespace Orvex::Message {
class EncounterMsg;
}
namespace Orvex::Net {

class OXRestClient;

// Accepted: the opponent becomes UserData.EncounterOpponent and the reply is logged; refused: the
// server's Message is logged as an error.
platform::Task<Message::EncounterMsg> GetEncounterAysnc(OXRestClient& client);
// Accepted: OtherItems become the new totals (source "默认") and the gains pop up.
platform::Task<Message::EncounterMsg> InviteEncounterAysnc(OXRestClient& client);

}  // namespace Orvex::Net
