// The price table: diamonds per unit of the items that a lack-resource purchase can buy (gold is
// priced per minute of idle gold income, under the gold-per-minute id).
#pragma once

#include <cstdint>

#include "Configs/Price.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class PriceTable final : public ConfigSingleton<PriceTable, Price> {
public:
    ORVEX_CONFIG_TABLE(PriceTable)

    // Whether the item has a price.
    bool CanBuy(std::uint32_t itemId) const { return Contents().Contains(itemId); }
    // False with both outputs 0 for an item without a price; else cost = ceil(count x price)
    // diamonds and actualCount = the units those diamonds buy (single precision throughout).
    bool CanBuy(std::uint32_t itemId, std::int64_t count, std::int64_t& cost,
                std::int64_t& actualCount) const;
    // The same rule on a known unit price (the local server prices with it too).
    static void Cost(float price, std::int64_t count, std::int64_t& cost,
                     std::int64_t& actualCount);
};

}  // namespace Orvex::Config
