// The numbering of the nine town buildings: the building ids of the building table, of the player's
// building records and of the building requests.
#pragma once

#include <cstdint>

namespace Orvex::Hub {

enum class BuildingType : std::uint32_t {
    BlackMarket = 1,
    Smithy = 2,
    MainCastle = 3,
    Tavern = 4,
    Library = 5,
    Vault = 6,
    Shop = 7,
    Portal = 8,
    Draw = 9,
};

inline constexpr std::uint32_t FirstBuilding = 1;
inline constexpr std::uint32_t LastBuilding = 9;

}  // namespace Orvex::Hub
