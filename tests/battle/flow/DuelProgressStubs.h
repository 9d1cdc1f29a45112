// Stand-ins for the hero tasks and activity points a finished duel refreshes: nothing to move.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/core/ConfigsExtensionsActivityPoints.h"
#include "data/core/ConfigsExtensionsTaskTables.h"

namespace Orvex::Data::Test {

// Answers every query about hero tasks and activity points with an empty or zero value, so code
// walking the answers finds no entry. Neither class holds state, so one instance can serve a whole
// test.
class NoDuelTasks final : public Config::ConfigsExtensionsTaskTables {
public:
    // An empty optional: no next guide, which differs from a guide numbered 0.
    std::optional<std::uint32_t> GetNextGuide(std::uint32_t) const override { return {}; }
    std::optional<HeroGrowthTaskEntry> GetHeroGrowthTaskEntry(std::uint32_t) const override {
        return std::nullopt;
    }
    HeroTaskKind GetHeroTaskConfig(std::uint32_t) const override { return {0, 0}; }
};
class NoDuelPoints final : public Config::ConfigsExtensionsActivityPoints {
public:
    std::int32_t StartDayTime() const override { return 0; }
    std::int32_t EndDayTime() const override { return 0; }
    // Leaves no ID to pass to GetPointTask.
    std::vector<std::uint32_t> GetPointTaskByType(std::int32_t) const override { return {}; }
    PointTask GetPointTask(std::uint32_t) const override { return {}; }
};

}  // namespace Orvex::Data::Test
