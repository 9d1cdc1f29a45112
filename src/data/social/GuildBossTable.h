// The guild bosses: per boss its stage, its difficulties and the fight set-up of each difficulty.
// Nothing here is called for the guild boss cap but SystemLimitManager's own rule.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/GuildBoss.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class GuildBossTable final : public ConfigSingleton<GuildBossTable, GuildBoss> {
public:
    ORVEX_CONFIG_TABLE(GuildBossTable)
    using Difficulty = OneGuildBossConfig::OneStageLevel;
    using BossSetup = OneBossConfig::BossDifficultyConfig;

    // The guild boss fights a player is granted.
    static constexpr std::int32_t GUILDBOSSFIGHTCHANCE = 2;

    // Gives every row its key.
    void Prepare() override;

    // "没有ID为<id>的公会boss" without the row.
    const OneGuildBossConfig& GetBossConfigByID(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的公会boss");
    }
    // SystemLimitManager::GetMaxGuildBossId.
    static std::uint32_t MaxBossId();
    // The first row's key when id is the number of rows, else id + 1; 0 on an empty table.
    std::uint32_t GetNextID(std::uint32_t id) const;

    // The row's key (0 for a row this table did not prepare).
    std::uint32_t GetId(const OneGuildBossConfig& row) const;
    // The difficulty at that index; "没有难度为<difficulty + 1>的配置" at or past the end, an
    // out-of-range error below 0.
    static const Difficulty& GetDifficultyConfig(const OneGuildBossConfig& row,
                                                 std::int32_t difficulty);
    // The same over Boss, with "没有难度为<difficulty + 1>的boss配置".
    static const BossSetup& GetBossDifficultyConfig(const OneGuildBossConfig& row,
                                                    std::int32_t difficulty);

    // Installs the table's keys as SystemLimitSources::GuildBossKeys.
    static void InstallLimitSource();

private:
    std::unordered_map<const OneGuildBossConfig*, std::uint32_t> _ids;
};

}  // namespace Orvex::Config
