// The black market's random discounts: row 1 lists the discount levels with their chances in
// thousandths; every level is open to goods paid in diamonds, the levels from the third on to all
// other goods.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Configs/Discount.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class DiscountTable final : public ConfigSingleton<DiscountTable, Discount> {
public:
    ORVEX_CONFIG_TABLE(DiscountTable)
    static constexpr std::uint32_t kConfigKey = 1;
    static constexpr std::int32_t kFullPrice = 100;

    // Prepares row 1 only; without it the load fails (std::out_of_range).
    void Prepare() override;

    // Row 1 of the published table; fails without a published table or row.
    static const DiscountConfig& Config();

    // A percentage of the full price drawn from [0, 1000): the first level whose chance exceeds
    // what is left of the draw (strictly), else 100. A row that was not prepared answers 100.
    std::int32_t GetDiscountByCost(const DiscountConfig& row, bool isDiamond,
                                   Data::RandomSource& random = Data::RandomSource::Flint()) const;

private:
    struct Levels {
        std::vector<const DiscountInfo*> Diamond;
        std::vector<const DiscountInfo*> Normal;
    };
    std::unordered_map<const DiscountConfig*, Levels> _rows;
};

}  // namespace Orvex::Config
