// The kinds of tower box, in the order of the drop table's weights and of a box's reward type.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class TowerBoxType : std::int32_t { Weapon = 1, Skill = 2, Rune = 3, Supporter = 4 };

}  // namespace Orvex::Config
