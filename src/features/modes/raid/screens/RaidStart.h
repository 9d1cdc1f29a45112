// The raid screens' way into a battle: the loading menu "LoadingMenu2" opened on the global group
// and set to close itself when loading completes, the battle started with its progress, then the
// raid menu closed when open on the main-menu group. Also the loadout a chosen id stands for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Routine.h"

namespace Orvex::Data {
class DbSimpleUserData;
}

namespace Orvex::Raid::RaidStart {

using Progress = std::function<void(float)>;

// Runs `start` with the loading menu's progress (none when the menu cannot open).
platform::Routine WithLoadingMenu(std::function<void(Progress)> start);
// Starts the routine on the main runner.
void Run(platform::Routine routine);

// The saved loadout of `id`, the current equipment for 0; an id that is no saved loadout reads as
// the current equipment (logged) and `id` becomes 0.
std::shared_ptr<Data::DbSimpleUserData> Loadout(std::uint32_t& id);

}  // namespace Orvex::Raid::RaidStart
