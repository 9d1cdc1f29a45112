// The conversions between the summed attribute map of a character and its battle buff lists.
#pragma once

#include <vector>

#include "data/hero/BattlePointRules.h"

namespace Orvex::Data {

class BuffData;

class BuffsManager {
public:
    // Empties `list` and appends one buff per map entry, in the map's order.
    static void Convert(const Config::BattlePointRules::BuffDictionary& buffs,
                        std::vector<BuffData>& list);
};

}  // namespace Orvex::Data
