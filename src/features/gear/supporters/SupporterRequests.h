// The supporter area's requests over the request client. Each reply goes into the player's state
// before the caller's callback; a refusal is logged and changes nothing, except that "SetTeam"
// takes the reply's line-up either way. All interactive but RequestSetSupporterTeam; the awaitable
// ones make 3 sends and complete with the reply whatever its Success (refused when its rule failed).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class SuperMarketGiftMsg;
class TavernMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Supporters {

void SellSupporters(Net::OXRestClient& rest, std::vector<std::uint32_t> toSell);
// `successCallback` runs after an accepted evolution only.
void RequestEvolveSupporter(Net::OXRestClient& rest, std::uint32_t supporterId,
                            std::function<void()> successCallback);
// Sends the seven line-up slots of the player's state.
void RequestSetSupporterTeam(Net::OXRestClient& rest);
// `onReceiveMsg` runs last for every reply, refused or not.
void UpgradeSupporter(Net::OXRestClient& rest, std::uint32_t supporterId,
                      std::vector<std::uint32_t> potionId, std::vector<std::int64_t> totalCount,
                      std::function<void(const Message::TavernMsg&)> onReceiveMsg);
// The one-key upgrade and the two inheritance steps show a refusal's text.
platform::Task<Message::TavernMsg> OneKeyUpgradeSupporter(Net::OXRestClient& rest,
                                                          std::uint32_t supporterId);
platform::Task<Message::TavernMsg> UpgradeSupporterSkillLevel(Net::OXRestClient& rest,
                                                              std::uint32_t supporterId);
platform::Task<Message::TavernMsg> InheritSkill(Net::OXRestClient& rest, std::uint32_t supporterId,
                                                std::uint32_t targetId);
platform::Task<Message::TavernMsg> ConfirmInherit(Net::OXRestClient& rest,
                                                  std::uint32_t supporterId, bool isInherit);
// Offer `index` of the exchange table; an accepted one counts for its hero and shows what came.
platform::Task<Message::SuperMarketGiftMsg> ExchangeHero(Net::OXRestClient& rest,
                                                         std::int32_t index);

}  // namespace Orvex::Supporters
