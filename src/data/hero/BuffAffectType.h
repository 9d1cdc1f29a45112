// The attack kind a combat-power row counts for when a supporter is valued.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class BuffAffectType : std::int32_t {
    Both = 0,
    Physics = 1,
    Magic = 2,
};

}  // namespace Orvex::Config
