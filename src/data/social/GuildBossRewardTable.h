// The guild boss rewards by ranking place: a rank without a row of its own gets the row with the
// highest key.
#pragma once

#include <cstdint>
#include <map>

#include "Configs/GuildBossReward.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class GuildBossRewardTable final : public ConfigSingleton<GuildBossRewardTable, GuildBossReward> {
public:
    ORVEX_CONFIG_TABLE(GuildBossRewardTable)

    // The rows by their Rank, in ascending key order; a Rank twice fails with the duplicate-key error.
    void Prepare() override;

    // The row of rank, else the row with the highest key; null on an empty table.
    const OneRankReward* GetRewardConfigByRank(std::int32_t rank) const;

private:
    std::map<std::int32_t, const OneRankReward*> _cachedConfigs;
    const OneRankReward* _highestKey = nullptr;
};

}  // namespace Orvex::Config
