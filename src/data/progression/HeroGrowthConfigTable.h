// Supporters' growth lines: entries by their StoryId across all lines, each line's chain in ascending
// StoryId, the system an entry leads to and the drop roll of item-holding tasks.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/HeroGrowthConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/progression/SystemUnlockType.h"

namespace Orvex::Config {

class HeroGrowthConfigTable final
    : public ConfigSingleton<HeroGrowthConfigTable, HeroGrowthConfig> {
public:
    ORVEX_CONFIG_TABLE(HeroGrowthConfigTable)

    // Links every line's entries by ascending StoryId and indexes all entries by StoryId; a StoryId met
    // twice anywhere fails with the duplicate-key error.
    void Prepare() override;

    // The entry of id, or null (never for 0).
    const HeroGrowthTaskEntry* GetHeroGrowthTaskEntry(std::uint32_t entryId) const {
        auto it = _entries.find(entryId);
        return it == _entries.end() ? nullptr : it->second;
    }
    // "没有第<id>条支线" for a line without row.
    const OneHeroGrowthTask& GetOneHeroGrowthTask(std::uint32_t taskId) const {
        return RowOrThrow(taskId, "没有第", "条支线");
    }

    // Row operations.
    std::uint32_t Id(const OneHeroGrowthTask& line) const;
    std::uint32_t NextId(const HeroGrowthTaskEntry& entry) const;  // 0 for the last of its line
    // The following entry on the published table (not necessarily this one), or null.
    static const HeroGrowthTaskEntry* GetNextEntry(const HeroGrowthTaskEntry& entry);
    static SystemUnlockType GetTargetSystem(const HeroGrowthTaskEntry& entry);
    // One roll: Prob percent on the shared generator.
    static bool CanDrop(const HeroGrowthTaskEntry& entry);

private:
    std::unordered_map<std::uint32_t, const HeroGrowthTaskEntry*> _entries;
    std::unordered_map<const HeroGrowthTaskEntry*, std::uint32_t> _nextId;
    std::unordered_map<const OneHeroGrowthTask*, std::uint32_t> _lineId;
};

}  // namespace Orvex::Config
