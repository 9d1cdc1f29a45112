// What the config extensions read of the task and guide tables (guide entries, hero growth tasks and
// hero task kinds). The data area of tasks and guides implements it over its tables and installs it
// with ConfigsExtensions::SetTaskTables; each read fails as the table it stands for fails.
#pragma once

#include <cstdint>
#include <optional>

namespace Orvex::Config {

class ConfigsExtensionsTaskTables {
public:
    // The fields of a HeroGrowthTaskEntry that the hero-task check reads.
    struct HeroGrowthTaskEntry {
        std::uint32_t Type = 0;  // hero-task kind
        std::int32_t Count = 0;  // target of the task
    };
    // A OneTypeHeroTask as GetSystem() and GetCustemSystemType() answer it.
    struct HeroTaskKind {
        std::int64_t System = 0;            // SystemUnlockType flag, 0 for none
        std::int32_t CustemSystemType = 0;  // CustomHeroTaskType, 0 for kinds that are not one
    };

    virtual ~ConfigsExtensionsTaskTables() = default;

    // GuideEntryConfig.GetGuideEntryById(id)'s NextGuide (0 at the end of a chain); nothing when the
    // table has no entry of the id.
    virtual std::optional<std::uint32_t> GetNextGuide(std::uint32_t guideId) const = 0;
    // HeroGrowthConfig.GetHeroGrowthTaskEntry(taskId); nothing when absent.
    virtual std::optional<HeroGrowthTaskEntry> GetHeroGrowthTaskEntry(
        std::uint32_t taskId) const = 0;
    // HeroTaskConfig.GetHeroTaskConfig(kind); a kind without row throws the table's
    // "没有类型为{0}的英雄支线任务条件".
    virtual HeroTaskKind GetHeroTaskConfig(std::uint32_t kind) const = 0;
};

}  // namespace Orvex::Config
