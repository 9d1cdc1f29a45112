// The config extensions' view of the point activity table (its recount check), over the published
// ActivityPoint table; each read fails as the table fails.
#pragma once

#include "data/core/ConfigsExtensionsActivityPoints.h"

namespace Orvex::Config {

class ActivityPointsSource final : public ConfigsExtensionsActivityPoints {
public:
    std::int32_t StartDayTime() const override;
    std::int32_t EndDayTime() const override;
    std::vector<std::uint32_t> GetPointTaskByType(std::int32_t type) const override;
    PointTask GetPointTask(std::uint32_t id) const override;
};

}  // namespace Orvex::Config
