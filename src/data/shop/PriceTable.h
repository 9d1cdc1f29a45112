// Diamonds per unit of an item, for buying a missing resource: the cost of a shortfall, rounded up,
// and the units that cost then buys. Single-precision arithmetic throughout.
#pragma once

#include <cstdint>

#include "Configs/Price.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class PriceTable final : public ConfigSingleton<PriceTable, Price> {
public:
    ORVEX_CONFIG_TABLE(PriceTable)

    bool CanBuy(std::uint32_t itemId) const { return Contents().Contains(itemId); }
    // False with (0, 0) for an item without a price, and (logged) for a cost or a unit count past
    // int32, which would otherwise wrap into a wrong price.
    bool CanBuy(std::uint32_t itemId, std::int64_t count, std::int64_t& cost,
                std::int64_t& actualCount) const;
};

}  // namespace Orvex::Config
