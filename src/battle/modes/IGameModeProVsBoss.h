// The boss-fight mode's process: the effect pool and the boss's hidden pool, the boss and the hero
// placed with the camera fixed on the arena, the level suppression against the difficulty row's
// recommended point for the whole fight, the boss's staged entrance, and the defeat when the hero
// dies (the battle flow's finish shows it; nothing is reported).
#pragma once

#include <cstdint>
#include <memory>

#include "battle/modes/IGameModePro.h"

namespace platform::rx {
class CompositeDisposable;
}

namespace Orvex::Data {

class IGameModeProVsBoss final : public IGameModePro {
public:
    IGameModeProVsBoss();
    ~IGameModeProVsBoss() override;

    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override;
    void onMonsterDie(Monster&) override {}
    void Dispose() override;

    void InitLevelSuppress();
    // The difficulty row's BattlePoint.
    static std::uint32_t GetBattleCommendPoint();

private:
    std::unique_ptr<platform::rx::CompositeDisposable> _sub;
};

}  // namespace Orvex::Data
