// The trial mode's process: the effect pool and the trial's monsters preloaded, the start room
// filled and the hero built, a new run manager per battle, the clock started with the fighting,
// and the hero's death or a cleared room handed to the manager.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/modes/IGameModePro.h"

namespace Orvex::Data {

class MysteryModeManager;

class IGameModeProMystery final : public IGameModePro {
public:
    static constexpr float RunDelay = 1.5f;

    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override;
    void onMonsterDie(Monster& monster) override;
    void Dispose() override;

    // The generator's room size; the run's manager takes it now or when it is made.
    void SetCurrentSpawnMonsterCount(std::int32_t count);
    const std::shared_ptr<MysteryModeManager>& Manager() const { return _manager; }

    static void Register();

private:
    std::shared_ptr<MysteryModeManager> _manager;
    std::int32_t _spawnCount = 0;
};

}  // namespace Orvex::Data
