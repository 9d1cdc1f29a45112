// The reward for climbing the duel ranking: the places gained from position 5000 toward 1, each
// counted at the reward of the climb band it lands in.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/PVPTaskConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class PVPTaskConfigTable final : public ConfigSingleton<PVPTaskConfigTable, PVPTaskConfig> {
public:
    ORVEX_CONFIG_TABLE(PVPTaskConfigTable)
    static constexpr std::string_view kTableName = "PVPTaskConfig";
    static constexpr std::int32_t kClimbStart = 5000;

    // Per band its key.
    void Prepare() override;

    // The last band in stored order whose Rank is at least rank; "排名不可为<rank>" above the first
    // band's Rank; an empty table fails.
    const PVPTaskEntry& GetEntry(std::int32_t rank) const;
    // The reward for climbing from previousRank (0: not ranked, counted as 5000) to currentRank; 0
    // without a climb.
    std::int64_t GetRewardCount(std::int32_t previousRank, std::int32_t currentRank) const;
    std::uint32_t Key(const PVPTaskEntry& entry) const;

private:
    // The reward total for climbing from 5000 to rank, in single precision.
    float GetTotalReward(std::int32_t rank) const;

    std::unordered_map<const PVPTaskEntry*, std::uint32_t> _keys;
};

}  // namespace Orvex::Config
