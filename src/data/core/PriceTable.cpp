/*
 * Prices a wanted count of an item: the table supplies the unit price and Cost does the rounding,
 * which can raise the count.
 */
#include "data/core/PriceTable.h"

#include <cmath>

namespace Orvex::Config {

bool PriceTable::CanBuy(std::uint32_t itemId, std::int64_t count, std::int64_t& cost,
                        std::int64_t& actualCount) const {
    const auto* entry = Contents().Find(itemId);
    if (entry == nullptr) {
        cost = 0;
        actualCount = 0;
        return false;
    }
    Cost(entry->value(), count, cost, actualCount);
    return true;
}

void PriceTable::Cost(float price, std::int64_t count, std::int64_t& cost,
                      std::int64_t& actualCount) {
    // Rounding up comes first, so 10 units at 0.25 cost ceil(2.5) = 3, and those 3 buy 12 units.
    const float total = std::ceil(static_cast<float>(count) * price);
    cost = static_cast<std::int32_t>(total);
    // A price of 0 buys nothing (and costs nothing) rather than dividing by zero.
    actualCount = price == 0.0f ? 0 : static_cast<std::int32_t>(static_cast<float>(cost) / price);
}

}  // namespace Orvex::Config
