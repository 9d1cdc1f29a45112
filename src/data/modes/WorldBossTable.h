// The world-boss table: per festival activity type the boss whose health pool all its fighters share.
#pragma once

#include "Configs/WorldBoss.pb.h"
#include "data/modes/FestivalBossTable.h"

namespace Orvex::Config {

class WorldBossTable final : public FestivalBossTable<WorldBossTable, WorldBoss> {
public:
    ORVEX_CONFIG_TABLE(WorldBossTable)
    static constexpr std::string_view kTableName = "WorldBoss";

    const OneWorldBoss* GetWorldBossConfig(std::uint32_t key) const { return GetConfig(key); }
    const OneWorldBoss* GetWorldBossConfig(ActivityType type) const { return GetConfig(type); }
};

extern template class FestivalBossTable<WorldBossTable, WorldBoss>;

}  // namespace Orvex::Config
