// The encounter area's requests over the request client. The met player's: "PVP/GetEncounterWy" (the
// player met in the main battle) and "PVP/InviteEncounter" (the invitation to fight along), both
// interactive with 3 sends, each applying its reply before returning it, whatever its Success (a
// transport failure throws); the encounter menu's opponent; the floor help; the encounter battle's
// start and report, which the battle flow below the features sends through the slots installed here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class EncounterMsg;
class SearchMapMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Encounters {

// Accepted: the opponent becomes UserData.EncounterOpponent and the reply is logged; refused: the
// server's Message is logged as an error.
platform::Task<Message::EncounterMsg> GetEncounterAysnc(Net::OXRestClient& client);
// Accepted: OtherItems become the new totals (source "默认") and the gains pop up.
platform::Task<Message::EncounterMsg> InviteEncounterAysnc(Net::OXRestClient& client);

// "PVP"/"GetEncounter", interactive, sent once: an accepted reply's opponent becomes
// UserData.EncounterOpponent (a refusal logs Message); the callback hears every reply.
void GetEncounter(Net::OXRestClient& client,
                  std::function<void(const Message::EncounterMsg&)> callback);

// "CharacterData"/"FloorHelp": one help of another player against a floor's boss, priced and
// counted by the server; no screen sends it. Interactive, three sends: accepted, the item totals
// and one more help today; refused, the Message logged and shown. Completes with Success.
platform::Task<bool> RequsetFloorHelp(Net::OXRestClient& client);

// ---- The encounter battle ----
// "PVP"/"StartEncounter" with "teammate", "battleCfgId" and "tile" (the treasure map's tile, -1
// while it has none), not interactive, no extra tries. Accepted: the teammate friend's
// LastSupportTime becomes now, then `successCallback`; refused: `failCallback` with Message.
void StartEncounter(Net::OXRestClient& client, std::uint32_t friendId, std::uint32_t battleCfg,
                    std::function<void()> successCallback,
                    std::function<void(const std::string&)> failCallback);
// "PVP"/"FinishEncounter" with "win", interactive, sent once: the result and any chest (queued)
// are applied whatever the reply; a refusal is logged and runs `refused` instead of `callback`
// (either may be empty); an accepted one leaves the encounter state, runs the hero-task checks
// and takes the artifact.
void ReportEncounter(Net::OXRestClient& client, bool win,
                     std::function<void(const Message::SearchMapMsg&)> callback = {},
                     std::function<void()> refused = {});
// The answers to the battle's encounter outcomes (EncounterMet, EncounterFinished): the two above
// over the running request client.
void InstallEncounterBattleRequests();

}  // namespace Orvex::Encounters
