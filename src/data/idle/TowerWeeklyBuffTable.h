// The weekly buffs in the order the tower character earns them: ordinal to the skill id whose first
// property holds the buff. Every buff earned so far stays in force.
#pragma once

#include <cstdint>
#include <vector>

#include "Configs/TowerWeeklyBuff.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TowerWeeklyBuffTable final : public ConfigSingleton<TowerWeeklyBuffTable, TowerWeeklyBuff> {
public:
    ORVEX_CONFIG_TABLE(TowerWeeklyBuffTable)

    // The buff skill of that ordinal; throws "没有第<progress>周的buff" when the table lacks it.
    std::uint32_t GetWeekBuff(std::uint32_t progress) const {
        return RowOrThrow(progress, "没有第", "周的buff");
    }
    // Whether ordinal progress + 1 exists (unsigned: the last ordinal wraps to 0).
    bool HaveNextWeekBuff(std::uint32_t progress) const {
        return Contents().Contains(progress + 1u);
    }
    // The buff skills of every ordinal up to progress, in stored order.
    std::vector<std::uint32_t> GetAllBuffs(std::uint32_t progress) const {
        std::vector<std::uint32_t> buffs;
        for (const auto& e : Contents()) {
            if (e.key() <= progress)
                buffs.push_back(e.value());
        }
        return buffs;
    }
};

}  // namespace Orvex::Config
