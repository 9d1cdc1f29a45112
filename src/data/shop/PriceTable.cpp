/*
 * Turns a shortfall of an item into whole diamonds, then into the units those diamonds buy. Both
 * outputs are zeroed at the start and set again only after both range checks pass, so a failed
 * call leaves no partial result.
 */
#include "data/shop/PriceTable.h"

#include <cmath>
#include <string>

#include "framework/FlintLog.h"

namespace Orvex::Config {

namespace {

// Whether a single-precision value converts to int32 without overflow (NaN does not).
bool FitsInt32(float value) {
    // The upper bound is strict because 2147483648 is exact in single precision, while the largest
    // int32, 2147483647, is not.
    return value >= -2147483648.0f && value < 2147483648.0f;
}

}  // namespace

bool PriceTable::CanBuy(std::uint32_t itemId, std::int64_t count, std::int64_t& cost,
                        std::int64_t& actualCount) const {
    cost = 0;
    actualCount = 0;
    const auto* entry = Contents().Find(itemId);
    if (entry == nullptr)
        return false;
    const float price = entry->value();
    // With count 5 and price 0.5, 2.5 rounds up to 3 diamonds, which then buy 6 units.
    const float rounded = std::ceil(static_cast<float>(count) * price);
    if (!FitsInt32(rounded)) {
        Flint::FlintLog::LogError("Price of item " + std::to_string(itemId) + " for " +
                                  std::to_string(count) + " units does not fit int32");
        return false;
    }
    const auto whole = static_cast<std::int32_t>(rounded);
    std::int32_t units = 0;
    // A zero price succeeds with cost 0 and 0 units; dividing here would give NaN and fail the
    // range check.
    if (price != 0.0f) {
        const float bought = std::trunc(static_cast<float>(whole) / price);
        if (!FitsInt32(bought)) {
            Flint::FlintLog::LogError("Units of item " + std::to_string(itemId) + " for " +
                                      std::to_string(whole) + " diamonds do not fit int32");
            return false;
        }
        units = static_cast<std::int32_t>(bought);
    }
    cost = whole;
    actualCount = units;
    return true;
}

}  // namespace Orvex::Config
