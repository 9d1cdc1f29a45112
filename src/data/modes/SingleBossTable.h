// The single-boss table: per festival activity type the boss each player fights alone, with a health
// pool of its own in the player's record.
#pragma once

#include "Configs/SingleBoss.pb.h"
#include "data/modes/FestivalBossTable.h"

namespace Orvex::Config {

class SingleBossTable final : public FestivalBossTable<SingleBossTable, SingleBoss> {
public:
    ORVEX_CONFIG_TABLE(SingleBossTable)
    static constexpr std::string_view kTableName = "SingleBoss";

    const OneWorldBoss* GetSingleBossConfig(std::uint32_t key) const { return GetConfig(key); }
    const OneWorldBoss* GetSingleBossConfig(ActivityType type) const { return GetConfig(type); }
};

extern template class FestivalBossTable<SingleBossTable, SingleBoss>;

}  // namespace Orvex::Config
