// The idle rates of the early game (hero rank 1) by main-mode floor: gold and experience per
// monster killed and the gold of the floor's boss. Exact floors only; no fallback row.
#pragma once

#include <cstdint>

#include "Configs/ResEarly30.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class ResEarly30Table final : public ConfigSingleton<ResEarly30Table, ResEarly30> {
public:
    ORVEX_CONFIG_TABLE(ResEarly30Table)

    // The row of floor; throws "没有第<floor>楼的收益配置" when the table lacks it.
    const OneFloorResource& GetRewardByFloor(std::uint32_t floor) const {
        return RowOrThrow(floor, "没有第", "楼的收益配置");
    }
};

}  // namespace Orvex::Config
