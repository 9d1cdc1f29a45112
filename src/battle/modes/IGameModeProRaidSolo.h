// The raids fought alone: the solo raid (a raid difficulty with a saved loadout) and the resource
// raid of a festival. The hero brings all three supporters; no members, captain, resumed HP or
// skill lock; the hero's death loses through the raid's manager. The resource raid first shows the
// festival's current story once per device and sets the level suppression against the entry's
// recommended combat power for the whole fight.
#pragma once

#include <cstdint>

#include "battle/modes/IGameModeProRaid.h"

namespace Orvex::Data {

class IRaidFinish;

class IGameModeProRaidSolo : public IGameModeProRaid {
public:
    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override;

protected:
    // The manager that ends this raid; null without one.
    virtual IRaidFinish* Finish() const;
};

class IGameModeProResourceRaid final : public IGameModeProRaidSolo {
public:
    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override;

    void InitLevelSuppress();
    static void OnShowFinish(std::int32_t storyId);
    // The entry's BattlePoint; 0 without an entry.
    static std::uint32_t GetBattleCommendPoint();

protected:
    IRaidFinish* Finish() const override;
};

}  // namespace Orvex::Data
