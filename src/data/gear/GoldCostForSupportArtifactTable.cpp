#include "data/gear/GoldCostForSupportArtifactTable.h"

#include <cmath>
#include <limits>

namespace Orvex::Config {

std::int32_t GoldCostForSupportArtifactTable::GetExtraRandomTime(std::int32_t grade,
                                                                 std::int64_t gold) const {
    const auto* e = Contents().Find(grade);
    if (e == nullptr)
        return 0;
    const GoldCostConfig& row = e->value();
    // The root is defined for positive rows only; a zero or negative one would divide by zero or give
    // an infinite or undefined count.
    if (row.coefficient() <= 0 || !(row.index() > 0.0f))
        return 0;
    const float ratio = static_cast<float>(gold) / static_cast<float>(row.coefficient());
    const float exponent = 1.0f / row.index();
    const double draws = std::pow(static_cast<double>(ratio), static_cast<double>(exponent));
    // Converted saturating: a float-to-int conversion out of range (or of NaN) is undefined.
    if (std::isnan(draws))
        return 0;
    if (draws >= static_cast<double>(MaxExtraRandomTime))
        return MaxExtraRandomTime;
    if (draws <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(draws);
}

}  // namespace Orvex::Config
