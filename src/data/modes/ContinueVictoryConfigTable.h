// The values of each length of a duel win streak; streaks longer than the table use its last row.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "Configs/ContinueVictoryConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class ContinueVictoryConfigTable final
    : public ConfigSingleton<ContinueVictoryConfigTable, ContinueVictoryConfig> {
public:
    ORVEX_CONFIG_TABLE(ContinueVictoryConfigTable)
    static constexpr std::string_view kTableName = "ContinueVictoryConfig";

    // The row of count, else the last row in stored order (not the highest key); empty fails.
    const OneContinueVictoryConfig& GetContinueVictoryConfig(std::uint32_t count) const {
        if (const auto* entry = Contents().Find(count))
            return entry->value();
        if (Contents().empty())
            throw std::logic_error("Sequence contains no elements");
        return Contents().EntryAt(Contents().size() - 1).value();
    }
};

}  // namespace Orvex::Config
