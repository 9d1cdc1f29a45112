// The ticket table's prices as served: the client's own rule over the table's file, at VIP 0 (the
// table's prepared form reads the client's VIP table, which a server process lacks), and the one
// transaction of buying a mode's next attempt for diamonds.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "data/shop/TicketType.h"

namespace Orvex::Data {
class CharacterDataProto;
}

namespace devserver {

class DevServer;

// (item id, amount), or none when the type has no entry for that purchase.
std::optional<std::pair<std::uint32_t, std::int64_t>> ServedTicketPrice(
    const DevServer& server, Orvex::Config::TicketType type, std::uint32_t times);

// The diamonds a mode's next bought attempt costs after `bought` of them today (the price its ticket
// dialog shows) for a player holding `diamonds`; refuses "今日购买次数已用完" past the last priced
// purchase or for a price in another currency, and "钻石不足" when the diamonds do not reach it.
std::int64_t AttemptPrice(const DevServer& server, Orvex::Config::TicketType type,
                          std::int64_t bought, std::int64_t diamonds);

// The next attempt bought from the record's diamonds, their consumption counted; the caller adds
// the attempt and the day's purchase to its mode's own fields. Answers the price paid.
std::int64_t PayNextAttempt(const DevServer& server, Orvex::Config::TicketType type,
                            std::int64_t bought, Orvex::Data::CharacterDataProto& record);

}  // namespace devserver
