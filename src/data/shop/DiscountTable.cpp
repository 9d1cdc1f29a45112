/*
 * Draws a black-market discount from the levels of one configuration row. Prepare splits the
 * levels into a list for diamond goods and one for the rest, holding pointers into the row, and
 * GetDiscountByCost walks the list that fits.
 */
#include "data/shop/DiscountTable.h"

#include <stdexcept>

namespace Orvex::Config {

void DiscountTable::Prepare() {
    _rows.clear();
    const DiscountConfig& row = Contents().At(kConfigKey);
    Levels& levels = _rows[&row];
    for (int i = 0; i < row.cost_size(); ++i) {
        levels.Diamond.push_back(&row.cost(i));
        if (i >= 2)
            levels.Normal.push_back(&row.cost(i));
    }
}

const DiscountConfig& DiscountTable::Config() {
    const auto table = Instance();
    if (!table)
        throw std::logic_error("Discount is not loaded");
    return table->Contents().At(kConfigKey);
}

std::int32_t DiscountTable::GetDiscountByCost(const DiscountConfig& row, bool isDiamond,
                                              Data::RandomSource& random) const {
    const auto it = _rows.find(&row);
    if (it == _rows.end())
        return kFullPrice;
    const auto& levels = isDiamond ? it->second.Diamond : it->second.Normal;
    if (levels.empty())
        return kFullPrice;
    // The range is 1000 whatever the chances add up to, and the remainder means full price: with
    // chances 100 and 200, a draw of 250 leaves 150 and takes the second level, while 300 or more
    // gives 100.
    std::int64_t r = random.Next(1000);
    for (const DiscountInfo* level : levels) {
        if (r < level->prob())
            return level->discount();
        r -= level->prob();
    }
    return kFullPrice;
}

}  // namespace Orvex::Config
