// The monster festival's floor boss entry and attempt purchase ("BossFight"). Interactive, no extra
// tries. A refused reply only logs the server's text: the screen that asked hears nothing and stays
// as it was.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Message {
class PlayMethodMsg;
}
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::BossFight {

// "EnterBossFight" with "progress" and "battleCfgId": an accepted reply sets the attempts left and
// the item totals and may refresh the hero tasks, then `callback` hears it.
void EnterBossFight(Net::OXRestClient& rest, std::uint32_t progress, std::uint32_t battleCfg,
                    std::function<void(const Message::PlayMethodMsg&)> callback);
// What the entry's accepted reply writes; `progress` is the entered progress step.
void OnEnterBossFightReply(Net::OXRestClient& rest, std::uint32_t progress,
                           const Message::PlayMethodMsg& reply);
// "BuyBossFightTimes" without fields: an accepted reply sets diamonds, items, attempts and today's
// purchases, then `callback` (may be empty) runs.
void BuyBossFightTimes(Net::OXRestClient& rest, std::function<void()> callback = {});
// What the purchase's reply writes; false for a refusal, which writes nothing.
bool OnBuyBossFightTimesReply(const Message::PlayMethodMsg& reply);

}  // namespace Orvex::BossFight
