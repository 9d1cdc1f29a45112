#include "devserver/progression/ServedTicketPrice.h"

#include <filesystem>

#include "Configs/TicketConfig.pb.h"
#include "data/shop/TicketConfigTable.h"
#include "data/core/ConfigsExtensions.h"
#include "devserver/DevServer.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Files.h"

namespace devserver {

std::optional<std::pair<std::uint32_t, std::int64_t>> ServedTicketPrice(
    const DevServer& server, Orvex::Config::TicketType type, std::uint32_t times) {
    const auto tickets = Orvex::Data::SchemaCodec::ParseJson<Orvex::Config::TicketConfig>(
        platform::Files::ReadAllText(std::filesystem::path(server.Options().DataDir) /
                                     (Orvex::Config::TicketConfigTable::TableName() + ".json")));
    for (const auto& row : tickets.contents()) {
        if (row.key() != static_cast<std::uint32_t>(type))
            continue;
        const Orvex::Config::OneTicketCost::CostInfo* fallback = nullptr;
        for (const auto& entry : row.value().cost()) {
            if (entry.vip() != 0)
                continue;
            if (entry.times() == times)
                return std::make_pair(entry.itemid(), entry.itemcount());
            if (entry.times() == 0)
                fallback = &entry;
        }
        if (fallback)
            return std::make_pair(fallback->itemid(), fallback->itemcount());
    }
    return std::nullopt;
}

std::optional<std::int64_t> NextAttemptDiamonds(const DevServer& server,
                                                Orvex::Config::TicketType type,
                                                std::int64_t bought) {
    if (bought < 0 || bought >= UINT32_MAX)
        return std::nullopt;
    const auto price = ServedTicketPrice(server, type, static_cast<std::uint32_t>(bought) + 1);
    if (!price || price->first != Orvex::Config::ConfigsExtensions::DIAMOND_ID)
        return std::nullopt;
    return price->second;
}

}  // namespace devserver
