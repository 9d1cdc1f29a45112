/*
 * Switches on UseMutilSupport for the controlled hero, if there is one, before calling the base
 * PostProc, so that stage runs with the flag already set.
 */
#include "battle/modes/IGameModeProSim.h"

#include <utility>

#include "battle/flow/GameManager.h"
#include "battle/team/Player.h"

namespace Orvex::Data {

platform::Routine IGameModeProSim::PostProc(Progress onProgress, int currentFloor) {
    if (auto* game = GameManager::Instance(); game != nullptr && game->ControllPlayer() != nullptr)
        game->ControllPlayer()->UseMutilSupport = true;
    return IGameModeProUlmarch::PostProc(std::move(onProgress), currentFloor);
}

}  // namespace Orvex::Data
