// The two hunt types of the hunter mode.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::Config {

enum class BonusHunterType : std::int32_t { Rogue = 0, Bandit = 1 };

// "Rogue", "Bandit", or the number of a value without a name.
std::string ToString(BonusHunterType type);

}  // namespace Orvex::Config
