// Buff ids that monsters of each grade receive, by monster level. The key is the level minus 1.
#pragma once

#include <cstdint>
#include <vector>

#include "Configs/Monster.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/MonsterType.h"

namespace Orvex::Config {

class MonsterTable final : public ConfigSingleton<MonsterTable, Monster> {
public:
    ORVEX_CONFIG_TABLE(MonsterTable)

    // A new list of the grade's buff ids at that level, in stored order. A missing level (level 0
    // looks for key 4294967295) or a grade outside 1-4 throws "没有对应level(key)为<key>类型为<grade>的怪物信息。".
    std::vector<std::uint32_t> GetMonsterBuffsId(std::uint32_t monsterLevel,
                                                 MonsterType monsterType) const;
};

}  // namespace Orvex::Config
