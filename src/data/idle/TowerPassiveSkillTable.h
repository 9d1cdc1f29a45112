// The tower passives bought level by level with magic cores: per passive id, the skill whose
// property number L carries level L's effect, and the price of each level.
#pragma once

#include <cstdint>

#include "Configs/TowerPassiveSkill.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TowerPassiveSkillTable final
    : public ConfigSingleton<TowerPassiveSkillTable, TowerPassiveSkill> {
public:
    ORVEX_CONFIG_TABLE(TowerPassiveSkillTable)

    // The passive that keys the rebirth table by its level.
    static constexpr std::uint32_t RebirthPassiveId = 7;

    // The row of passive id; throws "没有ID为<id>的重生被动技" when the table lacks it.
    const OneTowerPassiveSkill& GetPassiveSkillConfig(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的重生被动技");
    }

    // The price of a level: 0 for level 0, Cost[level - 1], and 2147483647 (a price no one can pay)
    // beyond the last level.
    static double GetCostByLevel(const OneTowerPassiveSkill& row, std::uint32_t level) {
        if (level == 0)
            return 0;
        if (level > static_cast<std::uint32_t>(row.cost_size()))
            return 2147483647.0;
        return row.cost(static_cast<int>(level - 1));
    }
};

}  // namespace Orvex::Config
