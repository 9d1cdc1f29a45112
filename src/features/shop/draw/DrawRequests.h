// The pool draws over the request client and the one applier of every draw reply (pool, tower and
// activity draws). The reply rule writes what the server counted; the handlers add what it does not
// send back.
#pragma once

#include <cstdint>

#include "features/shop/draw/DrawOperation.h"

namespace Orvex::Message {
class DrawMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Draw {

// "Draw"/"Single" and "Draw"/"TenConsecutively" with "poolId": interactive, no resends. `success`
// gets an accepted reply once it and the counters the server does not send (the friend pools' free
// draws, the daily draw task, the pool's own counts, the analytics count of main-pool singles) are
// in the player's state; `failure` gets a refusal's Message, with nothing applied. A transport
// failure calls neither (the call policy offers a retry).
void SingleDraw(Net::OXRestClient& rest, std::uint32_t poolId, DrawSuccess success,
                DrawFailure failure);
void TenConsecutivelyDraw(Net::OXRestClient& rest, std::uint32_t poolId, DrawSuccess success,
                          DrawFailure failure);
// Counters, diamonds (a drop reported as spent on draws), the activity fields, ticket, items, then
// each result.
void HandleDrawMsg(const Message::DrawMsg& msg);

}  // namespace Orvex::Draw
