// The system limit table: the caps of the player's progress as the server configures them. Only the
// row of key 1 is read (Config); its two upgrade-level lists are indexed by building level when the
// table is prepared.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/SystemLimit.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class SystemLimitTable final : public ConfigSingleton<SystemLimitTable, SystemLimit> {
public:
    ORVEX_CONFIG_TABLE(SystemLimitTable)

    // The row of key 1; a table without it fails with the map's key-not-found error (std::out_of_range).
    const SystemLimitConfig& Config() const { return Contents().At(1); }

    // The highest skill level at exactly that library level, else 1.
    std::uint32_t GetMaxSkillLevel(std::uint32_t buildingLevel) const {
        return LevelAt(_cachedSkillLimit, buildingLevel);
    }
    // The highest artifact level at exactly that vault level, else 1.
    std::uint32_t GetMaxArtifactLevel(std::uint32_t buildingLevel) const {
        return LevelAt(_cachedArtifactLimit, buildingLevel);
    }

    // Indexes Config's SkillLevelLimit and ArtifactLevelLimit by building level; a table without
    // key 1, or with a building level twice in one list, fails and is not published.
    void Prepare() override;

private:
    using Limits = std::unordered_map<std::uint32_t, std::uint32_t>;
    static std::uint32_t LevelAt(const Limits& limits, std::uint32_t buildingLevel);

    Limits _cachedSkillLimit;     // library level -> highest skill level
    Limits _cachedArtifactLimit;  // vault level -> highest artifact level
};

}  // namespace Orvex::Config
