// ChooseLoadoutThenStart: the way into a fight that is fought with a loadout. Without loadouts the
// fight starts on loadout 0 at once; otherwise the chooser opens on the mode's remembered loadout
// (0 once the player no longer has it) and the confirmed id starts the fight.
#pragma once

#include <cstdint>

#include "features/hero/ConfigSelectMenu.h"
#include "platform/engine/Routine.h"

namespace Orvex::Hero {

// `start` runs with the chosen id; it checks itself whether its screen is still there.
platform::Routine ChooseLoadoutThenStart(std::uint32_t remembered,
                                         ConfigSelectMenu::Selected start);

}  // namespace Orvex::Hero
