// The resource raids per promotion level, and which raid type (Physics, Magic) is open: the festival
// Peachblossom's resource-raid window, alternating every 24 hours from its start.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

#include "Configs/ResourceRaid.pb.h"
#include "data/activities/ActivityTimeHelper.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/DateTime.h"

namespace Orvex::Config {

enum class ResourceRaidType : std::int32_t { Physics = 0, Magic = 1, None = -1 };

class ResourceRaidTable final : public ConfigSingleton<ResourceRaidTable, ResourceRaid> {
public:
    ORVEX_CONFIG_TABLE(ResourceRaidTable)
    static constexpr std::string_view kTableName = "ResourceRaid";
    static constexpr std::string_view kReadsTables[] = {"ActivityConfig"};

    // Per level row its entries by (type, difficulty), a later duplicate winning; per entry its level
    // and waves by GroupId (a GroupId twice fails); then the window of the activity table.
    void Prepare() override;

    const std::optional<ActivityTimeHelper>& ActivityTime() const { return _activityTime; }
    // The row of the promotion level, or null.
    const OneLevelResourceRaid* GetRaidConfig(std::uint32_t level) const {
        const auto* entry = Contents().Find(level);
        return entry ? &entry->value() : nullptr;
    }
    // The type open at now; None outside the window or without one.
    ResourceRaidType GetCurrentRaidType(platform::DateTime now,
                                        platform::DateTime serverOpenTime) const;

    std::uint32_t Level(const OneLevelResourceRaid& row) const;
    // The entry of the type and difficulty, or null.
    const ResourceRaidEntry* GetRaidEntry(const OneLevelResourceRaid& row, ResourceRaidType type,
                                          std::int32_t difficulty) const;
    std::uint32_t Level(const ResourceRaidEntry& entry) const;
    static ResourceRaidType RaidType(const ResourceRaidEntry& entry) {
        return static_cast<ResourceRaidType>(entry.type());
    }
    // The wave of group; "没有第<group>波怪物配置" without one.
    const MonsterInfo& GetMonstersCountConfig(const ResourceRaidEntry& entry,
                                              std::int32_t group) const;

private:
    std::optional<ActivityTimeHelper> _activityTime;
    std::unordered_map<const OneLevelResourceRaid*, std::uint32_t> _levels;
    std::unordered_map<const OneLevelResourceRaid*,
                       std::map<std::pair<std::int32_t, std::int32_t>, const ResourceRaidEntry*>>
        _entries;
    struct EntryCache {
        std::uint32_t Level = 0;
        std::unordered_map<std::int32_t, const MonsterInfo*> Monsters;
    };
    std::unordered_map<const ResourceRaidEntry*, EntryCache> _entryCaches;
};

}  // namespace Orvex::Config
