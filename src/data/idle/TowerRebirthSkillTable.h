// The levels of the rebirth passive (tower passive 7): the floor a rebirth restarts from and the
// best floor needed before a level can be bought.
#pragma once

#include <cstdint>

#include "Configs/TowerRebirthSkill.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TowerRebirthSkillTable final
    : public ConfigSingleton<TowerRebirthSkillTable, TowerRebirthSkill> {
public:
    ORVEX_CONFIG_TABLE(TowerRebirthSkillTable)

    // The row of the passive level, or null.
    const OneLevelRebirthConfig* GetConfigByLevel(std::uint32_t level) const {
        const auto* e = Contents().Find(level);
        return e == nullptr ? nullptr : &e->value();
    }
};

}  // namespace Orvex::Config
