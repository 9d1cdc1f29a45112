#include "data/progression/ProgressionSources.h"

#include <stdexcept>

#include "data/core/ConfigsExtensions.h"
#include "data/core/ConfigsExtensionsTaskTables.h"
#include "data/core/SystemLimitSources.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/GuideEntryConfigTable.h"

namespace Orvex::Config {

namespace {

// The guide reads over the guide table; the hero-task reads belong to the task tables, which are
// not part of the build yet.
class GuideTaskTables final : public ConfigsExtensionsTaskTables {
 public:
  std::optional<std::uint32_t> GetNextGuide(std::uint32_t guideId) const override {
    const auto table = GuideEntryConfigTable::Instance();
    if (!table) throw std::logic_error("the guide table GuideEntryConfig is not loaded");
    return table->GetNextGuide(guideId);
  }
  std::optional<HeroGrowthTaskEntry> GetHeroGrowthTaskEntry(std::uint32_t) const override {
    throw std::logic_error("the hero growth table HeroGrowthConfig is not part of the build yet");
  }
  HeroTaskKind GetHeroTaskConfig(std::uint32_t) const override {
    throw std::logic_error("the hero task table HeroTaskConfig is not part of the build yet");
  }
};

}  // namespace

void InstallProgressionSources() {
  static const GuideTaskTables tables;
  ConfigsExtensions::SetTaskTables(&tables);
  SystemLimitSources::BuildingLevels = [](std::uint32_t buildingId) -> std::optional<SystemLimitSources::Values> {
    const auto table = BuildingTable::Instance();
    if (!table) return std::nullopt;
    const auto* entry = table->Contents().Find(buildingId);
    if (entry == nullptr) return SystemLimitSources::Values();
    std::vector<std::uint32_t> levels;
    for (const auto& level : entry->value().building()) levels.push_back(level.level());
    return SystemLimitSources::Values(std::move(levels));
  };
}

}  // namespace Orvex::Config
