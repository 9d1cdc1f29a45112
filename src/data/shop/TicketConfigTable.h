// The prices of repeated purchases (refreshes, attempts, expansions), one row per ticket type: what
// the n-th purchase costs from which level on, and the most purchases a level allows. The level is
// the VIP level, or for FastBattle the card tier (2 season card, 1 month card, 0 neither).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Configs/TicketConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/shop/TicketType.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class TicketConfigTable final : public ConfigSingleton<TicketConfigTable, TicketConfig> {
public:
    ORVEX_CONFIG_TABLE(TicketConfigTable)
    static constexpr std::string_view kReadsTables[] = {"Vip"};
    using CostInfo = OneTicketCost::CostInfo;
    using Cost = std::pair<std::uint32_t, std::int64_t>;  // (item id, count)

    // Per row its entries by Times (a Times twice fails) and its maxima over the VIP table's levels.
    void Prepare() override;

    // "没有id为<type name>的刷新配置" for a type without a row.
    bool GetCostByIdAndTimes(const Data::ICharacterData& cData, TicketType ticketType,
                             std::uint32_t times, Cost& cost) const;
    bool CanBuy(const Data::ICharacterData& cData, TicketType ticketType,
                std::uint32_t times) const;
    // -1 for no limit, 0 when nothing can be bought.
    std::int32_t GetMaxTimes(const Data::ICharacterData& cData, TicketType ticketType) const;

    // PriceOf over a prepared row; else false with (0, 0).
    bool GetCostByTimes(const OneTicketCost& row, std::uint32_t vip, std::uint32_t times,
                        Cost& cost) const;
    // The row's price of purchase `times` at `vip`: its own entry, else the Times 0 entry, each only
    // from its Vip on. It reads the row alone, so a reader without the VIP table (the local server)
    // prices as the client's dialogs do.
    static std::optional<Cost> PriceOf(const OneTicketCost& row, std::uint32_t vip,
                                       std::uint32_t times);
    // The diamonds a mode's next bought attempt costs after `bought` of them today: the price its
    // ticket dialog shows. None past the last priced purchase, or for a price in another currency.
    static std::optional<std::int64_t> NextAttemptDiamonds(const OneTicketCost& row,
                                                           std::uint32_t vip, std::int64_t bought);
    // 0 for a level outside the VIP table's range.
    std::int32_t GetMaxTimes(const OneTicketCost& row, std::uint32_t vipLevel) const;
    static Cost GetCost(const CostInfo& entry) { return {entry.itemid(), entry.itemcount()}; }

    // The level a row is asked at for this character.
    static std::uint32_t LevelFor(const Data::ICharacterData& cData, TicketType ticketType);

private:
    struct RowCache {
        std::map<std::uint32_t, std::int32_t> MaxTimes;
    };
    const OneTicketCost& Row(TicketType ticketType) const;

    std::unordered_map<const OneTicketCost*, RowCache> _rows;
};

}  // namespace Orvex::Config
