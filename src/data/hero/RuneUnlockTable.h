// The rune table of the library: one row per rune, found by the rune's id (not the map key), the
// runes of each skill and the runes grouped by the library level from which they can be researched.
#pragma once

#include <cstdint>
#include <vector>

#include "Configs/RuneUnlock.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/DateTime.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Config {

class RuneUnlockTable final : public ConfigSingleton<RuneUnlockTable, RuneUnlock> {
public:
    ORVEX_CONFIG_TABLE(RuneUnlockTable)

    // Indexes the rows by rune id (an id twice fails), by related skill and by library level, in file
    // order.
    void Prepare() override;

    bool IsRuneId(std::uint32_t id) const { return _cachedRunes.count(id) != 0; }
    // The row of runeId; throws "未找到符文ID为<id>的配置信息".
    const OneRuneUnlock& GetOneRuneUnlockById(std::uint32_t runeId) const;
    // The runes of a skill (the index's own list), or an empty list.
    const std::vector<const OneRuneUnlock*>& GetRunesBySkillId(std::uint32_t skillId) const;
    // Every skill that has a rune, once, in order of first appearance (the table's own list).
    const std::vector<std::uint32_t>& GetAllSkills() const { return _allSkills; }
    // The runes that unlock at library level (the index's own list), or an empty list.
    const std::vector<std::uint32_t>& GetRunesOfLibraryLevel(std::uint32_t level) const;

    // Row operations.
    static std::uint32_t GetRuneID(const OneRuneUnlock& row) { return row.skillid(); }
    static std::uint32_t GetRelatedSkill(const OneRuneUnlock& row) { return row.relatedskill(); }
    static std::uint32_t GetUnlockId(const OneRuneUnlock& row) { return row.unlockid(); }
    static std::uint32_t GetUnlockValue(const OneRuneUnlock& row) { return row.unlockvalue(); }
    static std::int64_t GetResearchCost(const OneRuneUnlock& row) { return row.researchcost(); }
    static std::int32_t GetResearchTime(const OneRuneUnlock& row) { return row.researchtime(); }
    // When a research started at startTime (client clock) ends: ResearchTime whole hours later.
    static platform::DateTime GetResearchEndTime(const OneRuneUnlock& row,
                                                 const platform::DateTime& startTime);

private:
    platform::OrderedMap<std::uint32_t, const OneRuneUnlock*> _cachedRunes;
    platform::OrderedMap<std::uint32_t, std::vector<const OneRuneUnlock*>> _cachedRunesBySkill;
    std::vector<std::uint32_t> _allSkills;
    platform::OrderedMap<std::uint32_t, std::vector<std::uint32_t>> _cachedRunesByLibraryLevel;
};

}  // namespace Orvex::Config
