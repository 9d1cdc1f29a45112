// What the entry points ask of some mode processes and generators beyond their interfaces: the
// tower's (a reset it is waiting for), the sub-story's (handing in the branch), the single world
// boss's (which boss) and the activity pair's (which activity entry runs). The classes implement them.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class ITowerResetProcess {
public:
    virtual ~ITowerResetProcess() = default;
    // The tower was cleared or lost and waits for ResetGameTowerUlmarch.
    virtual bool WaitForReset() const = 0;
};

class ISubStoryProcess {
public:
    virtual ~ISubStoryProcess() = default;
    virtual void SubmitSubline() = 0;
};

// The single world boss's process and generator: which boss, its HP left and its full HP.
class ISingleBossSetup {
public:
    virtual ~ISingleBossSetup() = default;
    virtual void SetBoss(std::uint32_t bossId, float bossHpPercent, float bossMaxHp) = 0;
};

class IActivityIndexed {
public:
    virtual ~IActivityIndexed() = default;
    virtual void SetActivityIndex(int index) = 0;
};

}  // namespace Orvex::Data
