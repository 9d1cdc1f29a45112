/*
 * Prices ticket purchases from the JSON table in the data folder and charges diamonds for
 * attempts. Both price functions start from ServedRow, but ServedTicketPrice returns an empty
 * value when there is no price while AttemptPrice throws a Refusal. PayNextAttempt builds on
 * AttemptPrice and changes only the record it is given, so storing it is up to the caller.
 */
#include "devserver/progression/ServedTicketPrice.h"

#include <filesystem>

#include "Configs/TicketConfig.pb.h"
#include "DataStructs/UserData.pb.h"
#include "data/shop/TicketConfigTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/Refusal.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Files.h"

namespace devserver {
namespace {

using Orvex::Config::TicketConfigTable;

// The type's row of the served table, read afresh: the price follows an edit of the data folder.
std::optional<Orvex::Config::OneTicketCost> ServedRow(const DevServer& server,
                                                      Orvex::Config::TicketType type) {
    const auto tickets = Orvex::Data::SchemaCodec::ParseJson<Orvex::Config::TicketConfig>(
        platform::Files::ReadAllText(std::filesystem::path(server.Options().DataDir) /
                                     (TicketConfigTable::TableName() + ".json")));
    for (const auto& row : tickets.contents()) {
        if (row.key() == static_cast<std::uint32_t>(type))
            return row.value();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<std::uint32_t, std::int64_t>> ServedTicketPrice(
    const DevServer& server, Orvex::Config::TicketType type, std::uint32_t times) {
    const auto row = ServedRow(server, type);
    // A type without a row and a purchase without a price both come back empty, so callers need
    // one check.
    return row ? TicketConfigTable::PriceOf(*row, 0, times) : std::nullopt;
}

std::int64_t AttemptPrice(const DevServer& server, Orvex::Config::TicketType type,
                          std::int64_t bought, std::int64_t diamonds) {
    const auto row = ServedRow(server, type);
    // The missing row is folded into the empty price, and both end in the same refusal.
    const auto price = row ? TicketConfigTable::NextAttemptDiamonds(*row, 0, bought) : std::nullopt;
    if (!price)
        throw Refusal{"今日购买次数已用完"};
    // A negative price is a broken row: it would pay the player.
    if (*price < 0 || diamonds < *price)
        throw Refusal{"钻石不足"};
    return *price;
}

std::int64_t PayNextAttempt(const DevServer& server, Orvex::Config::TicketType type,
                            std::int64_t bought, Orvex::Data::CharacterDataProto& record) {
    // This throws when the diamonds fall short, so the subtraction below cannot go under zero: a
    // price of 50 from 120 leaves 70 and adds 50 to the consumed total.
    const std::int64_t price = AttemptPrice(server, type, bought, record.diamond());
    record.set_diamond(record.diamond() - price);
    record.set_diamondconsume(record.diamondconsume() + price);
    return price;
}

}  // namespace devserver
