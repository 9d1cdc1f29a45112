// The blessing area's requests over the request client: the suit sockets (punch, equip, unequip),
// the forge, the suit shop's purchase and the chests. Punch, equip, unequip and purchase are
// interactive, without resends or an error callback, and their callers see the outcome only in the
// player's state; a refusal only logs its Message. Forge makes 3 sends and its reply is the result
// either way; a refused one also shows 10193.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class BlessChestMsg;
class BlessMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Blessings {

// Socket index 0 to 7.
void PunchBless(Net::OXRestClient& rest, std::int32_t index);
void EquipBless(Net::OXRestClient& rest, std::int32_t index, std::uint32_t suitid);
void UnequipBless(Net::OXRestClient& rest, std::int32_t index);
// One "ids" field per element, in order, then "targetid".
platform::Task<Message::BlessMsg> Forge(Net::OXRestClient& rest, std::vector<std::uint32_t> ids,
                                        std::uint32_t targetid);
// Entry `index` of the current blessing's shop row; an accepted reply sets items and currencies
// and shows that entry's piece, count 1.
void BuyBlessSuit(Net::OXRestClient& rest, std::int32_t index);
// An accepted reply's socket mask, all eight pieces (0 empties a socket), then item totals.
void HandleBlessMsg(const Message::BlessMsg& msg);

// Opens the chest with card `index` or, once opened, buys that card: interactive, 3 sends. An
// accepted reply sets diamonds, coins and diamonds spent (never gold or pages), the chest, the
// item totals and the supporter artifact; a refused one only merges the chest it carries. The
// reply is the result either way.
platform::Task<Message::BlessChestMsg> ShowBlessChest(Net::OXRestClient& rest,
                                                      std::uint32_t chestId, std::int32_t index);
// Interactive, no resend; the chest leaves the player's chests even when the server refuses.
void RemoveChest(Net::OXRestClient& rest, std::uint32_t chestId);

}  // namespace Orvex::Blessings
