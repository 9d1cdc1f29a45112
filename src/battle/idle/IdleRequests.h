// The idle battle's requests of the game server ("CharacterData"): the battle report, the offline
// reward (callback and awaitable forms), the fast battle and the potion, and the switch to smart
// idle. Every reply is a ResponseMsg and is written into the player's state before the callback; a
// reply with Success false is logged and applies nothing; item and resource changes carry "默认".
#pragma once

#include <functional>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class BattleHookMsg;
class ResponseMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Data::IdleRequests {

using ReplyCallback = std::function<void(const Message::ResponseMsg&)>;

// "Sync" with "report", the report's JSON text: no extra tries; a failure after the transport's
// handling, or a refusal, calls `failedCallback` (may be empty).
void Report(Net::OXRestClient& rest, const Message::BattleHookMsg& report,
            ReplyCallback successCallback, std::function<void()> failedCallback,
            bool isInteractive);
// "Offline" with the idle settings: not interactive, no extra tries; the callback hears every
// reply, a refused one too, and nothing after a transport failure. `failed` hears a request that
// got no reply.
void GetOfflineReward(Net::OXRestClient& rest, ReplyCallback callback = {},
                      std::function<void()> failed = {});
// The same request, interactive with 3 sends; completes with the reply whatever its Success. A
// client gone while the call ran writes nothing.
platform::Task<Message::ResponseMsg> GetOfflineRewardAsync(Net::OXRestClient& rest);
// "FastBattle" with the idle settings, interactive; a refusal shows 10208 and does not call
// `callback`.
void RequestFastBattle(Net::OXRestClient& rest, ReplyCallback callback);
// "TakeDrug" without fields, interactive, no extra tries: an accepted reply sets the held count of
// its UsedItem, then `callback` runs; a refusal, or a reply without UsedItem, is logged, shows 10209
// and applies nothing.
void TakeDrug(Net::OXRestClient& rest, ReplyCallback callback);
// Smart idle switched on without a request: through the battle HUD's toggle when it is open, else
// the stored setting and the battle manager directly.
void StartAutoFight();

}  // namespace Orvex::Data::IdleRequests
