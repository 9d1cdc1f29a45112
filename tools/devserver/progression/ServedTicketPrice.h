// The price the ticket table gives purchase `times` of one ticket type, read from the table as served:
// its own entry, else the Times 0 entry, of the entries open to VIP 0. The table's prepared form reads
// the client's VIP table, which a server process lacks.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "data/shop/TicketType.h"

namespace devserver {

class DevServer;

// (item id, amount), or none when the type has no entry for that purchase.
std::optional<std::pair<std::uint32_t, std::int64_t>> ServedTicketPrice(
    const DevServer& server, Orvex::Config::TicketType type, std::uint32_t times);

// The diamonds a mode's next bought attempt costs after `bought` of them today: the price its
// ticket dialog shows. None past the last priced purchase, or for a price in another currency.
std::optional<std::int64_t> NextAttemptDiamonds(const DevServer& server,
                                                Orvex::Config::TicketType type,
                                                std::int64_t bought);

}  // namespace devserver
