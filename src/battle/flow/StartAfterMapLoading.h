// The start the town's mode screens share once the server accepted their entry: the map's loading
// screen opens, then the battle starts with the callback that moves its bar.
#pragma once

#include <functional>

namespace Orvex::Data {

class GameManager;

// Runs `start` on the battle manager after the loading screen opened (on the main routine runner,
// so it outlives the screen that asked); nothing starts without a battle manager.
using BattleStart = std::function<void(GameManager& game, std::function<void(float)> progress)>;
void StartAfterMapLoading(BattleStart start);

}  // namespace Orvex::Data
