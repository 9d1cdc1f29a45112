/*
 * Indexes the learnable skills by skill id and by unlock level, then serves lookups from both.
 * Prepare must run before any lookup, and the indexed pointers refer to the loaded rows
 * themselves.
 */
#include "data/hero/SkillUnlockTable.h"

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void SkillUnlockTable::Prepare() {
    CachedOneSkillUnlock.clear();
    CachedSkillsByLevel.clear();
    for (const auto& entry : Contents())
        UniqueKey::Add(CachedOneSkillUnlock, entry.value().skillid(), &entry.value());
    // Reads the id index built just above, so the two loops cannot be swapped.
    for (const auto& [skillId, row] : CachedOneSkillUnlock)
        CachedSkillsByLevel[row->unlockvalue()].push_back(skillId);
}

const OneSkillUnlock& SkillUnlockTable::GetOneSkillUnlockConfigById(std::uint32_t skillId) const {
    auto it = CachedOneSkillUnlock.find(skillId);
    if (it == CachedOneSkillUnlock.end())
        ThrowMissing(skillId, "技能解锁配置中没有Id为", "的配置信息");
    return *it->second;
}

// Builds the list from the index on each call, so the caller owns it and may change it.
std::vector<std::uint32_t> SkillUnlockTable::GetAllSkills() const {
    std::vector<std::uint32_t> skills;
    skills.reserve(CachedOneSkillUnlock.size());
    for (const auto& entry : CachedOneSkillUnlock)
        skills.push_back(entry.first);
    return skills;
}

const std::vector<std::uint32_t>& SkillUnlockTable::GetSkillsOfLibraryLevel(
    std::uint32_t level) const {
    // Stands in for levels without skills, so that a reference can be returned.
    static const std::vector<std::uint32_t> none;
    auto it = CachedSkillsByLevel.find(level);
    return it == CachedSkillsByLevel.end() ? none : it->second;
}

}  // namespace Orvex::Config
