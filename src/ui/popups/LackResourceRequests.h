// The black market's lack purchases over the request client, sent by the purchase flows when a
// screen's price asks for more than the player holds. Interactive, three sends. On Success the new
// diamonds, their consumption and the bought items' totals are already in the player's state;
// otherwise Message is logged.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class BuyItemMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::UI::LackResourceRequests {

// "BlackMarket"/"BuyLackResource" with "itemid" and "count".
platform::Task<Message::BuyItemMsg> BuyLackResource(Net::OXRestClient& rest, std::uint32_t itemid,
                                                    std::int64_t count);
// "BlackMarket"/"BuySeveralLackResource": one "itemid" and one "count" field per element.
platform::Task<Message::BuyItemMsg> BuySeveralLackResource(Net::OXRestClient& rest,
                                                           std::vector<std::uint32_t> itemids,
                                                           std::vector<std::int64_t> counts);

}  // namespace Orvex::UI::LackResourceRequests
