// Kinds of branch task, and kinds of plot book reward.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class BranchTaskType : std::uint32_t {
    KillMonster = 1,
    KillBoss = 2,
    KillMonsterInTime = 3,
    KeepHPInTime = 4,
    CatchFruit = 5,
    GetItem = 6,
    ThreeSuccessiveKill = 7,
    FourSuccessiveKill = 8,
    KillBossInTime = 9,
};

enum class BranchRewardItemType : std::int32_t {
    Item = 1,
    Artifact = 2,
};

}  // namespace Orvex::Config
