/*
 * Builds the library's rune indexes in one pass of Prepare and answers the lookups from them. The
 * indexes hold pointers to the loaded rows, not copies, so they are valid as long as those rows
 * stay in place.
 */
#include "data/hero/RuneUnlockTable.h"

#include "data/idle/UniqueKey.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Config {

void RuneUnlockTable::Prepare() {
    _cachedRunes.clear();
    _cachedRunesBySkill.clear();
    _allSkills.clear();
    _cachedRunesByLibraryLevel.clear();
    for (const auto& entry : Contents())
        UniqueKey::Add(_cachedRunes, entry.value().skillid(), &entry.value());
    for (const auto& entry : Contents())
        _cachedRunesBySkill[entry.value().relatedskill()].push_back(&entry.value());
    // Taken from the grouping's keys, so a skill with three runes is listed once.
    for (const auto& entry : _cachedRunesBySkill)
        _allSkills.push_back(entry.first);
    // Walks the id index, which must therefore be filled before this loop.
    for (const auto& [runeId, row] : _cachedRunes)
        _cachedRunesByLibraryLevel[row->unlockvalue()].push_back(runeId);
}

const OneRuneUnlock& RuneUnlockTable::GetOneRuneUnlockById(std::uint32_t runeId) const {
    auto it = _cachedRunes.find(runeId);
    if (it == _cachedRunes.end())
        ThrowMissing(runeId, "未找到符文ID为", "的配置信息");
    return *it->second;
}

const std::vector<const OneRuneUnlock*>& RuneUnlockTable::GetRunesBySkillId(
    std::uint32_t skillId) const {
    // A shared empty list lets a miss return a reference too.
    static const std::vector<const OneRuneUnlock*> none;
    auto it = _cachedRunesBySkill.find(skillId);
    return it == _cachedRunesBySkill.end() ? none : it->second;
}

const std::vector<std::uint32_t>& RuneUnlockTable::GetRunesOfLibraryLevel(
    std::uint32_t level) const {
    static const std::vector<std::uint32_t> none;
    auto it = _cachedRunesByLibraryLevel.find(level);
    return it == _cachedRunesByLibraryLevel.end() ? none : it->second;
}

platform::DateTime RuneUnlockTable::GetResearchEndTime(const OneRuneUnlock& row,
                                                       const platform::DateTime& startTime) {
    // With a ResearchTime of 5, a start at 22:00 ends at 03:00 the next day.
    return startTime + platform::TimeSpan::FromHours(row.researchtime());
}

}  // namespace Orvex::Config
