// The fight-point bounds of duel difficulty: the duel reads the row of key 1.
#pragma once

#include <cstdint>

#include "Configs/PVPDifficultyConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class PVPDifficultyConfigTable final
    : public ConfigSingleton<PVPDifficultyConfigTable, PVPDifficultyConfig> {
public:
    ORVEX_CONFIG_TABLE(PVPDifficultyConfigTable)
    static constexpr std::string_view kTableName = "PVPDifficultyConfig";

    // The row of key 1; a table without it fails with the key-not-found error.
    const OnePVPDifficulty& Config() const { return Contents().At(1u); }
    // The row's key in Contents (a row of this table; the key is its entry's).
    std::uint32_t GetDifficultyID(const OnePVPDifficulty& row) const;
};

}  // namespace Orvex::Config
