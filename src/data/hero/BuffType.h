// What a combat-power row values: the summed value of a buff, or one value of a skill.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class BuffType : std::int32_t {
    Buff = 1,
    Skill = 2,
};

}  // namespace Orvex::Config
