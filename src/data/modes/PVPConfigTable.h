// The duel rank bands: the band that holds a ranking position, and per band its label and ranking
// reward, which the arena and the reward list show.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/PVPConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class PVPConfigTable final : public ConfigSingleton<PVPConfigTable, PVPConfig> {
public:
    ORVEX_CONFIG_TABLE(PVPConfigTable)
    static constexpr std::string_view kTableName = "PVPConfig";

    // Per band its key and its reward ids and counts, in Reward order.
    void Prepare() override;

    // The first band in stored order that holds rank; null for rank 0 and a rank in no band.
    const PVPLevelConfig* GetPVPLevel(std::int32_t rank) const;
    // Start <= rank <= End in single precision; a band without Rank fails.
    static bool Matches(const PVPLevelConfig& band, std::int32_t rank);
    std::string GetDescription(const PVPLevelConfig& band) const;
    static std::vector<std::pair<std::uint32_t, std::int64_t>> GetRewards(
        const PVPLevelConfig& band);

    std::uint32_t Id(const PVPLevelConfig& band) const;
    const std::vector<std::uint32_t>& RewardIds(const PVPLevelConfig& band) const;
    const std::vector<std::int64_t>& RewardCounts(const PVPLevelConfig& band) const;

private:
    struct BandCache {
        std::uint32_t Id = 0;
        std::vector<std::uint32_t> RewardIds;
        std::vector<std::int64_t> RewardCounts;
    };
    std::unordered_map<const PVPLevelConfig*, BandCache> _bands;
};

}  // namespace Orvex::Config
