// The slot kinds of fashions; the worn fashion of a kind sits in the player's field of that number.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class FashionType : std::uint32_t { Head = 1, Weapon = 2, Clock = 3, Halo = 4 };

}  // namespace Orvex::Config
