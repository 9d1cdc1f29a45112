/*
 * Opens the loading screen in a coroutine, then hands the battle manager and the progress callback
 * to the given start.
 */
#include "battle/flow/StartAfterMapLoading.h"

#include <utility>

#include "app/MapLoadingProgress.h"
#include "battle/flow/GameManager.h"
#include "platform/engine/RoutineRunner.h"

namespace Orvex::Data {

void StartAfterMapLoading(BattleStart start) {
    // Passed as a parameter, not captured: parameters live in the coroutine frame, while the
    // lambda object dies with this statement.
    platform::RoutineRunner::Main().StartCoroutine([](BattleStart started) -> platform::Routine {
        platform::Task<GameManager::Progress> opening = App::OpenMapLoadingProgress();
        GameManager::Progress progress = co_await opening;
        if (auto* game = GameManager::Instance())
            started(*game, std::move(progress));
    }(std::move(start)));
}

}  // namespace Orvex::Data
