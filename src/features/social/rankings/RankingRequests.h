// The ranking screen's requests over the request client. Interactive, sent once, without error
// callback; each reply goes unchanged to the callback and nothing is written to the player's state.
// "start" is the first rank of a page of 20.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Message {
class TopTwentyMsg;
class TwentyGuildMsg;
class TwentyPlayerMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Encounters {

template <class Msg>
using RankingCallback = std::function<void(const Msg&)>;

// The first page of the floor and combat lists, with the caller's own rank.
void GetFloorRank(Net::OXRestClient& rest, RankingCallback<Message::TopTwentyMsg> callback);
void GetTwentyFPlayer(Net::OXRestClient& rest, std::int32_t start,
                      RankingCallback<Message::TwentyPlayerMsg> callback);
void GetCombatRank(Net::OXRestClient& rest, RankingCallback<Message::TopTwentyMsg> callback);
void GetTwentyCPlayer(Net::OXRestClient& rest, std::int32_t start,
                      RankingCallback<Message::TwentyPlayerMsg> callback);
void GetGuildRank(Net::OXRestClient& rest, std::int32_t start,
                  RankingCallback<Message::TwentyGuildMsg> callback);

}  // namespace Orvex::Encounters
