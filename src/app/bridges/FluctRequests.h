// The advertisement reward's request over the request client ("FluctSDK").
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Message {
class SuperMarketGiftMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::App::FluctRequests {

// The advertisement reward `id`: an accepted claim is counted for today and its items and grants go
// into the player's state (shown as rewards); a refusal shows 10234. Then `callback`.
void GetFluctReward(Net::OXRestClient& rest, std::uint32_t id,
                    std::function<void(const Message::SuperMarketGiftMsg&)> callback);

}  // namespace Orvex::App::FluctRequests
