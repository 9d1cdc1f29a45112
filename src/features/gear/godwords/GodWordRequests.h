// The god-word requests over the request client. Insert, compound and evolve are interactive,
// without resends or an error callback; an accepted reply writes its TargetGodWord, then its item
// totals, and a refused one only logs its Message (a refused evolve also shows 10236). Activation
// makes 3 sends; an accepted reply adds the god word (the supporter's default suit, level 1) before
// it names it on the supporter; the reply is the result either way.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class GodWordMsg;
class TavernMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::GodWords {

void InsertGodWord(Net::OXRestClient& rest, std::uint32_t godWordId, std::int32_t index);
// The callback hears every reply.
void CompoundGodWord(Net::OXRestClient& rest, std::uint32_t target,
                     std::function<void(const Message::GodWordMsg&)> callback);
void EvolveGodWord(Net::OXRestClient& rest, std::uint32_t godWordId);
platform::Task<Message::TavernMsg> RequestActiveSupporterGodWord(Net::OXRestClient& rest,
                                                                 std::uint32_t supporterId);

}  // namespace Orvex::GodWords
