// A monster's grade: selects its buff list in the monster table and the damage bonuses of some skills.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class MonsterType : std::int32_t { Normal = 1, Elite = 2, Boss = 3, Lord = 4 };

}  // namespace Orvex::Config
