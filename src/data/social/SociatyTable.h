// The guild levels: per level the activity total from which a guild stands at it and the guild skill
// it brings; a guild enjoys the skills of every level up to its own.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Configs/Sociaty.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Config {

class SociatyTable final : public ConfigSingleton<SociatyTable, Sociaty> {
public:
    ORVEX_CONFIG_TABLE(SociatyTable)
    using Skills = std::vector<std::uint32_t>;

    // Per row (key L, table order) the skills of the first L rows in table order; and level to Active
    // by ascending level.
    void Prepare() override;

    // Below the first row's key: empty; a cached level: its list; else the last row's list. An empty
    // table answers empty.
    const Skills& GetSkillsByLevel(std::uint32_t level) const;
    // 1 for a negative total; else the highest level whose Active the total reaches, 0 for none.
    std::uint32_t GetLevelByActive(std::int32_t active) const;
    // "没有等级为<level>的公会配置" without the row.
    const OneGuildLevel& GetGuildConfigByLevel(std::uint32_t level) const {
        return RowOrThrow(level, "没有等级为", "的公会配置");
    }

    // Installs GetSkillsByLevel of the published table as combat power's guild skill source (none
    // while the table is not loaded).
    static void InstallGuildSkillsSource();

private:
    platform::OrderedMap<std::uint32_t, Skills> _cachedSkillsByLevel;
    std::map<std::uint32_t, std::int32_t> _levelActiveCache;
};

}  // namespace Orvex::Config
