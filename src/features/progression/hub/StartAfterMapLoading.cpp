/*
 * Waits in a coroutine for the map loading progress to open, then passes it with the current game
 * manager to the callback; without a manager the callback is dropped.
 */
#include "features/progression/hub/StartAfterMapLoading.h"

#include <utility>

#include "app/MapLoadingProgress.h"
#include "battle/flow/GameManager.h"
#include "platform/engine/RoutineRunner.h"

namespace Orvex::Hub {

void StartAfterMapLoading(BattleStart start) {
    // Passed as a parameter, the callback stays alive across the wait.
    platform::RoutineRunner::Main().StartCoroutine([](BattleStart started) -> platform::Routine {
        platform::Task<Data::GameManager::Progress> opening = App::OpenMapLoadingProgress();
        Data::GameManager::Progress progress = co_await opening;
        if (auto* game = Data::GameManager::Instance())
            started(*game, std::move(progress));
    }(std::move(start)));
}

}  // namespace Orvex::Hub
