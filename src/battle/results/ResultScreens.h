// The result screens of a battle's end, installed once for the run: the menus "VictoryMenu",
// "FailureMenu", "DetailData", "DrugReward" and "BattleMaskMenu" built in code, and the battle
// flow's seams that open them (the floor boss's and the modes' settlements, the potion's result, the
// floor mask), each routine ending when its screen, and a battle record opened from it, has closed;
// and the floor change's map loading screen ("LoadingMenu2" on the battle group, open until the
// change closes it) with the reward pop-up of a floor cleared behind the town.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/results/SettlementType.h"
#include "platform/engine/Routine.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Data {

class ResultScreens {
public:
    // The flow's seams; the menus register themselves with this file's object.
    static void Install();

    // Opens "VictoryMenu" (or "FailureMenu") on the global group with those parameters and waits
    // until it and any battle record opened from it have closed; `onDestroyed` runs when the screen
    // is destroyed. A screen that cannot open is skipped.
    static platform::Routine Settle(bool victory, UI::MenuBase::Param param,
                                    std::function<void()> onDestroyed = {});
};

}  // namespace Orvex::Data
