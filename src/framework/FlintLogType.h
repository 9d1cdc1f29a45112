// FlintLogType: the category flags of log lines; a line may carry an OR of several flags, and the
// log mask lets a line through only when every one of its bits is allowed.
#pragma once

#include <cstdint>

namespace Flint {

enum class FlintLogType : std::int32_t {
    DefaultBattle = 1,
    Guide = 2,
    Pathfinding = 4,
    UI = 8,
    RPC = 16,
    LowPriority = 32,
    MiddlePriority = 64,
    HighPriority = 128,
    SpecialDebug = 256,
    Skill = 512,
    Exp = 1024,
    SDK = 2048,
    BattleManager = 4096,
};

constexpr FlintLogType operator|(FlintLogType a, FlintLogType b) {
    return static_cast<FlintLogType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr FlintLogType operator&(FlintLogType a, FlintLogType b) {
    return static_cast<FlintLogType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

}  // namespace Flint
