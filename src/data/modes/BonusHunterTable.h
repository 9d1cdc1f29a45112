// The hunts' battle settings per hunt type: the title and, per difficulty, the time limit, the
// reward and the hunted monsters.
#pragma once

#include <cstdint>

#include "Configs/BonusHunter.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/modes/BonusHunterType.h"

namespace Orvex::Config {

class BonusHunterTable final : public ConfigSingleton<BonusHunterTable, BonusHunter> {
public:
    ORVEX_CONFIG_TABLE(BonusHunterTable)
    static constexpr std::string_view kTableName = "BonusHunter";

    // "没有类型为{0}的赏金任务配置" with the type's name for a type without a row.
    const OneTypeBonusHunger& GetBonusHunger(BonusHunterType type) const;
    // Difficulty[index] of the type's row; a range error naming the index past the list.
    const HunterDifficultyConfig& GetDifficulty(BonusHunterType type, std::int32_t index) const;
};

}  // namespace Orvex::Config
