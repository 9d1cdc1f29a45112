// The skill-learning table of the library: one row per learnable skill, found by the skill's id
// (not the map key), and the skills grouped by the library level at which they unlock.
#pragma once

#include <cstdint>
#include <vector>

#include "Configs/SkillUnlock.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Config {

class SkillUnlockTable final : public ConfigSingleton<SkillUnlockTable, SkillUnlock> {
public:
    ORVEX_CONFIG_TABLE(SkillUnlockTable)

    // Indexes the rows by SkillID (a SkillID twice fails) and groups them by UnlockValue, in file order.
    void Prepare() override;

    bool IsSkillId(std::uint32_t id) const { return CachedOneSkillUnlock.count(id) != 0; }
    // The row of skillId; throws "技能解锁配置中没有Id为<id>的配置信息".
    const OneSkillUnlock& GetOneSkillUnlockConfigById(std::uint32_t skillId) const;
    // A new list of every row's SkillID, in file order.
    std::vector<std::uint32_t> GetAllSkills() const;
    // The skills that unlock at library level (the index's own list), or an empty list.
    const std::vector<std::uint32_t>& GetSkillsOfLibraryLevel(std::uint32_t level) const;

private:
    platform::OrderedMap<std::uint32_t, const OneSkillUnlock*> CachedOneSkillUnlock;
    platform::OrderedMap<std::uint32_t, std::vector<std::uint32_t>> CachedSkillsByLevel;
};

}  // namespace Orvex::Config
