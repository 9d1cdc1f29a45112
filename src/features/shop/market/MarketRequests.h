// The market's purchases over the request client: gold packs, resource lots and gifts. Interactive,
// without resends or an error callback. An accepted reply is written into the store before the
// success callback; a refusal logs its Message, changes nothing and calls the failure callback.
// Either callback may be empty.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Orvex::Message {
class SuperMarketGiftMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Market {

using GiftCallback = std::function<void(const Message::SuperMarketGiftMsg&)>;

// "SuperMarket"/"BuyGold": `succeed` gets the gold gained (the reply's Gold minus the gold held,
// whatever its sign); the purchase counter rises by 1.
void BuyGold(Net::OXRestClient& rest, std::int32_t type, std::function<void(std::int64_t)> succeed,
             std::function<void()> failed);
// "SuperMarket"/"BuyResource" for `count` lots: `succeed` gets the diamonds spent.
void BuyResources(Net::OXRestClient& rest, std::uint32_t itemId, std::int32_t count,
                  std::function<void(std::int64_t)> succeed, std::function<void()> failed);
// "SuperMarket"/"BuyGift" for gift `index`, handled by BuyGiftCallback's handler.
void BuyGiftItem(Net::OXRestClient& rest, std::uint32_t index, GiftCallback succeed,
                 std::function<void(const std::string&)> failed);
// The handler of a gift reply: items, the gift's record (a new one at turn 1), diamonds, the
// purchase report at the price of the record's turn (else turn 0), then `succeed`. A refusal
// passes its Message to `failed`.
GiftCallback BuyGiftCallback(std::uint32_t index, GiftCallback succeed,
                             std::function<void(const std::string&)> failed);

}  // namespace Orvex::Market
