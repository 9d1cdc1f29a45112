// The hero area's requests over the request client: the library (skills, slots, runes), the
// loadouts and the promotion. Library learn, upgrade and research are interactive; an accepted reply goes through the
// hero reply rules before the callback, a refused one logs its Message and changes nothing. The
// slot assignment is sent without the wait menu; its refusal puts the server's skills and slots
// back. The loadout requests are interactive, sent once, without error callback; each reply is
// logged, a refusal logs its Message and changes nothing, and the callbacks run after an accepted
// reply only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Orvex::Message {
class PromotionMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Hero {

// ---- The library ----
void RequestLearnSkill(Net::OXRestClient& rest, std::uint32_t skillId,
                       std::function<void()> successCallback);
// The upgraded skill takes only its new level: its rune stays.
void RequestUpgradeSkill(Net::OXRestClient& rest, std::uint32_t skillId,
                         std::function<void()> successCallback);
// Three "skills" records, slots 1 to 3, each a held skill with its level and rune or ID 0.
void ConfirmSkillAllot(Net::OXRestClient& rest);
void RequestResearchRune(Net::OXRestClient& rest, std::uint32_t runeId);
// Interactive: an accepted reply takes the coins, marks the rune done, ends the running research
// and publishes RuneResearchComplete; `done` runs on every reply.
void FinishRuneResearch(Net::OXRestClient& rest, std::uint32_t runeId,
                        std::function<void()> done = {});
// The player state's rune target (StateTargets FinishRuneResearch) over the above and the running
// request client.
void InstallRuneResearchFinish();

// ---- Loadouts ----
// One more loadout slot: the items' new totals, then the current set-up appended and named from
// the reply's "name,id" (without an id: the number stored), then the callback.
void BuyOneConfigSlot(Net::OXRestClient& rest, std::function<void()> callback);
void ModifyConfigName(Net::OXRestClient& rest, const std::string& newName,
                      std::uint32_t battleConfigId, std::function<void()> callback);
// Saves the current set-up into the loadout; the server's copy replaces the local one.
void UpdateConfig(Net::OXRestClient& rest, std::uint32_t battleConfigId,
                  std::function<void()> callback);
// Puts the loadout on the hero: supporters, artifact, skills, items and gems.
void ApplyConfig(Net::OXRestClient& rest, std::uint32_t battleConfigId,
                 std::function<void()> callback = {});

// ---- Promotion ----
// The next promotion step, type 0 (internal stage) or 1 (promotion level): interactive, sent once,
// without error callback. The reply is logged; a refusal logs its Message, changes nothing and
// shows it; the callback gets every reply after it has been applied. The idle report is held back
// until the reply has been applied.
void Promote(Net::OXRestClient& rest, std::uint32_t type,
             std::function<void(const Message::PromotionMsg&)> callback);

}  // namespace Orvex::Hero
