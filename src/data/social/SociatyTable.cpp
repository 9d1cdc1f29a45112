/*
 * Turns the guild level rows into two lookups, skills by level and level by activity, and offers
 * the first to combat power. Prepare has to run before either lookup can answer from the rows.
 */
#include "data/social/SociatyTable.h"

#include <algorithm>

#include "data/hero/GuildSkills.h"

namespace Orvex::Config {

void SociatyTable::Prepare() {
    _cachedSkillsByLevel.clear();
    _levelActiveCache.clear();
    Skills inOrder;
    for (const auto& e : Contents())
        inOrder.push_back(e.value().skill());
    // A second pass, because a row's list may reach rows that come after it. With three rows, key
    // 2 gets the first two skills and key 10 gets all three.
    for (const auto& e : Contents()) {
        const std::size_t n = std::min<std::size_t>(e.key(), inOrder.size());
        _cachedSkillsByLevel.insert_or_assign(e.key(),
                                              Skills(inOrder.begin(), inOrder.begin() + n));
        _levelActiveCache[e.key()] = e.value().active();
    }
}

const SociatyTable::Skills& SociatyTable::GetSkillsByLevel(std::uint32_t level) const {
    // Static because the function returns a reference.
    static const Skills none;
    if (_cachedSkillsByLevel.empty() || level < _cachedSkillsByLevel.begin()->first)
        return none;
    if (const auto it = _cachedSkillsByLevel.find(level); it != _cachedSkillsByLevel.end())
        return it->second;
    return _cachedSkillsByLevel.back().second;
}

std::uint32_t SociatyTable::GetLevelByActive(std::int32_t active) const {
    if (active < 0)
        return 1;
    std::uint32_t level = 0;
    // Keys ascend, so the last threshold reached wins.
    for (const auto& [key, threshold] : _levelActiveCache) {
        if (threshold <= active)
            level = key;
    }
    return level;
}

void SociatyTable::InstallGuildSkillsSource() {
    SetGuildSkillsSource([](std::uint32_t guildLevel) {
        // Looked up at each call, so the source follows the currently published table.
        const auto table = Instance();
        return table ? table->GetSkillsByLevel(guildLevel) : Skills();
    });
}

}  // namespace Orvex::Config
