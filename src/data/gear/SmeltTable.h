// Per equipment rank: the smelt value of a piece and the fraction it adds to the idle-gold
// multiplier while the player sells that rank automatically.
#pragma once

#include <cstdint>

#include "Configs/Smelt.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class SmeltTable final : public ConfigSingleton<SmeltTable, Smelt> {
public:
    ORVEX_CONFIG_TABLE(SmeltTable)

    // Smelt of the rank's row; throws "没有品质为<rank>的条目".
    std::int32_t GetSmeltByRank(std::uint32_t rank) const {
        return RowOrThrow(rank, "没有品质为", "的条目").smelt();
    }
    // GainPercent of the rank's row; throws "没有品质为<rank>的条目".
    float GetGoldGainByRank(std::uint32_t rank) const {
        return RowOrThrow(rank, "没有品质为", "的条目").gainpercent();
    }
};

}  // namespace Orvex::Config
