// The numbering of the nine town buildings (the data layer's): the building ids of the building
// table, of the player's building records and of the building requests.
#pragma once

#include <cstdint>

#include "data/progression/BuildingType.h"

namespace Orvex::Hub {

using Config::BuildingType;

inline constexpr std::uint32_t FirstBuilding = 1;
inline constexpr std::uint32_t LastBuilding = 9;

}  // namespace Orvex::Hub
