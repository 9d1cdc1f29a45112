// The treasure map's requests of the game server ("SearchMap"): the exploring of a tile and the
// weekly task's reward. Both are interactive, without resends or an error callback. Main thread.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Message {
class SearchMapMsg;
}
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Data::SearchMapRequests {

// "Process" with "index" (0 to 24) and "prop" (-1 none, 0 the mattock, 1 the bomb), after dropping
// the board's stored request: the reply is applied, then `callback` runs (a refusal included), then
// the board's click lock is released. A reply lost in transport keeps the lock (the call's retry or
// logout follows).
void Process(Net::OXRestClient& rest, std::int32_t index, std::int32_t useProp,
             std::function<void(const Message::SearchMapMsg&)> callback);
// "GetReward" with the task's "id"; its reply is applied.
void WeekTaskReward(Net::OXRestClient& rest, std::uint32_t id);

}  // namespace Orvex::Data::SearchMapRequests
