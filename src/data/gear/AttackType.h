// How a supporter attacks; combat power drops the buffs of the other kind when it values one.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class AttackType : std::int32_t { Physical = 1, Magic = 2 };

}  // namespace Orvex::Config
