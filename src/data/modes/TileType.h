// The type of a treasure-map tile, also the key of its row in the tile table: the base set 1 to 7,
// the unlocked set 101 to 107 (base + 100); 106 and the full-completion rewards' 999 have no name.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class TileType : std::int32_t {
    Default = 0,
    Resource = 1,
    Block = 2,
    Prop = 3,
    Chest = 4,
    Monster = 5,
    EndPoint = 6,
    Empty = 7,
    Resource_ = 101,
    Block_ = 102,
    Prop_ = 103,
    Chest_ = 104,
    Monster_ = 105,
    Empty_ = 107,
};

}  // namespace Orvex::Config
