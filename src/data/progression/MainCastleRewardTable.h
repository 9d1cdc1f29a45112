// The daily reward amount by main-castle level.
#pragma once

#include <cstdint>

#include "Configs/MainCastleReward.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class MainCastleRewardTable final
    : public ConfigSingleton<MainCastleRewardTable, MainCastleReward> {
public:
    ORVEX_CONFIG_TABLE(MainCastleRewardTable)

    // "没有等级为<level>的每日奖励领取配置" for a level without entry.
    std::int64_t GetReward(std::uint32_t level) const {
        return RowOrThrow(level, "没有等级为", "的每日奖励领取配置");
    }
};

}  // namespace Orvex::Config
