// The town's buildings by id.
#pragma once

#include <cstdint>

namespace Orvex::Config {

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

}  // namespace Orvex::Config
