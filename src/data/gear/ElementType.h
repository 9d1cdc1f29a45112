// The elements of heroes, supporters and monsters, for element restraint and the element icons.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class ElementType : std::int32_t {
    None = 0,
    Fire = 1,
    Water = 2,
    Wood = 3,
    Light = 4,
    Dark = 5
};

}  // namespace Orvex::Config
