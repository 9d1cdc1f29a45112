// The encounter area's requests over the request client. The met player's: "PVP/GetEncounterWy" (the
// player met in the main battle) and "PVP/InviteEncounter" (the invitation to fight along), both
// interactive with 3 sends, each applying its reply before returning it, whatever its Success (a
// transport failure throws); the encounter menu's opponent; the floor help. The encounter battle's
// start and report stay on the request client, since the battle flow below the features sends them.
#pragma once

#include <functional>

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

// "PVP"/"GetEncounter", interactive, sent once: an accepted reply's opponent becomes
// UserData.EncounterOpponent (a refusal logs Message); the callback hears every reply.
void GetEncounter(OXRestClient& client, std::function<void(const Message::EncounterMsg&)> callback);

// "CharacterData"/"FloorHelp": one help of another player against a floor's boss, priced and
// counted by the server; no screen sends it. Interactive, three sends: accepted, the item totals
// and one more help today; refused, the Message logged and shown. Completes with Success.
platform::Task<bool> RequsetFloorHelp(OXRestClient& client);

}  // namespace Orvex::Net
