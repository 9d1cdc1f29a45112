// The black market's offer, refresh and purchases, the tower, guild and duel shops' purchases and the
// limited and on-sale gift buys, sent through the request client. Interactive, without an error
// callback; the market and shop buys make one send, the gift buys three. An accepted reply is written
// into the store before the success callback; a refusal logs its Message, changes nothing and calls
// the failure callback with it, as does (without a Message) a reply the store cannot take. Either
// callback may be empty.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class LimitGiftMsg;
class OnsaleGiftMsg;
class SuperMarketGiftMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::BlackMarket {

using ShopRowCallback = std::function<void(const Message::SuperMarketGiftMsg&)>;

// "BlackMarket"/"Get" and "Refresh": the offer, its expiry, the balances and the refresh count.
void GetBlackMarketGoodData(Net::OXRestClient& client, std::function<void()> succeed,
                            std::function<void(const std::string&)> failed);
void BlackMarketRefresh(Net::OXRestClient& client, std::function<void()> succeed = {},
                        std::function<void(const std::string&)> failed = {});
// "BlackMarket"/"BuyItem" of the good at `index`: a diamond good is reported at the diamonds spent,
// the day's shop purchases rise by one and the hero tasks are re-evaluated when one counts the
// black market.
void BuyBlackMarketItem(Net::OXRestClient& client, std::int32_t index,
                        std::function<void()> succeed,
                        std::function<void(const std::string&)> failed);
// "BlackMarket"/"BuyTowerShopItem", "BuyGuildShopItem", "BuyDuelShopItem" of row `cfgid`.
void BuyTowerShopItem(Net::OXRestClient& client, std::uint32_t cfgid, ShopRowCallback succeed,
                      std::function<void()> failed);
void BuyGuildShopItem(Net::OXRestClient& client, std::uint32_t cfgid, ShopRowCallback succeed,
                      std::function<void()> failed);
void BuyDuelShopItem(Net::OXRestClient& client, std::uint32_t cfgid, ShopRowCallback succeed,
                     std::function<void()> failed);
// "LimitGift"/"Buy" and "BuyOnsaleGift": item totals, then the bought record (the on-sale entry
// under the key sent). The reply is the result either way.
platform::Task<Message::LimitGiftMsg> BuyLimitGift(Net::OXRestClient& client, std::uint32_t key);
platform::Task<Message::OnsaleGiftMsg> BuyOnsaleGift(Net::OXRestClient& client, std::uint32_t key,
                                                     std::int32_t id);

}  // namespace Orvex::BlackMarket
