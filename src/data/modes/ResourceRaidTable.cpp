/*
 * Indexes the resource raid rows by the addresses of their level rows and entries, and works out
 * which raid type is open at a moment. Prepare fills the maps and the festival window that the
 * lookups read, so it has to run first, and again when the rows are replaced. A row or entry
 * passed to a lookup must be the table's own object, since a copy has another address.
 */
#include "data/modes/ResourceRaidTable.h"

#include "data/idle/UniqueKey.h"
#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

void ResourceRaidTable::Prepare() {
    _levels.clear();
    _entries.clear();
    _entryCaches.clear();
    for (const auto& e : Contents()) {
        _levels[&e.value()] = e.key();
        auto& entries = _entries[&e.value()];
        for (const ResourceRaidEntry& entry : e.value().raidtype()) {
            EntryCache& cache = _entryCaches[&entry];
            cache.Level = e.key();
            for (const MonsterInfo& wave : entry.monsters())
                UniqueKey::Add(cache.Monsters, wave.groupid(), &wave);
            entries[{entry.type(), entry.difficulty()}] = &entry;
        }
    }
    // The window is found once here; without one it stays empty and GetCurrentRaidType answers
    // None.
    _activityTime = ActivityTimeHelper::FindRaidWindow(ActivityType::Peachblossom,
                                                       Config::RaidType::ResourceRaid);
}

ResourceRaidType ResourceRaidTable::GetCurrentRaidType(platform::DateTime now,
                                                       platform::DateTime serverOpenTime) const {
    if (!_activityTime)
        return ResourceRaidType::None;
    const platform::DateTime start = _activityTime->GetStartTime(serverOpenTime);
    // The start belongs to the window and the end does not. Past this check now - start is never
    // negative, so the day count below starts at 0.
    if (now < start || now >= _activityTime->GetEndTime(serverOpenTime))
        return ResourceRaidType::None;
    // Whole 24-hour spans count, not calendar dates: 23 hours after the start gives 0 and Physics,
    // 25 hours gives 1 and Magic, 48 hours gives 2 and Physics again.
    const auto days = static_cast<std::int32_t>((now - start).TotalDays());
    return days % 2 == 0 ? ResourceRaidType::Physics : ResourceRaidType::Magic;
}

std::uint32_t ResourceRaidTable::Level(const OneLevelResourceRaid& row) const {
    return PreparedPart(_levels, row, "resource raid level row");
}

const ResourceRaidEntry* ResourceRaidTable::GetRaidEntry(const OneLevelResourceRaid& row,
                                                         ResourceRaidType type,
                                                         std::int32_t difficulty) const {
    const auto& entries = PreparedPart(_entries, row, "resource raid level row");
    // None is looked up as -1 like the other types, so it yields null unless an entry carries that
    // type.
    auto it = entries.find({static_cast<std::int32_t>(type), difficulty});
    return it == entries.end() ? nullptr : it->second;
}

std::uint32_t ResourceRaidTable::Level(const ResourceRaidEntry& entry) const {
    return PreparedPart(_entryCaches, entry, "resource raid entry").Level;
}

const MonsterInfo& ResourceRaidTable::GetMonstersCountConfig(const ResourceRaidEntry& entry,
                                                             std::int32_t group) const {
    const auto& monsters = PreparedPart(_entryCaches, entry, "resource raid entry").Monsters;
    auto it = monsters.find(group);
    if (it == monsters.end())
        ThrowMissing(group, "没有第", "波怪物配置");
    return *it->second;
}

}  // namespace Orvex::Config
