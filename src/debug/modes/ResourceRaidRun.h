// The driver's resource raid line: the festival's entry of the day at difficulty 0 with the player's
// own set-up (an attempt bought when none is left), "EnterResourceRaid", the battle, to the last
// boss; the manager's finish reports the result.
#pragma once

namespace Orvex::Debug {

void RegisterResourceRaidRun();

}  // namespace Orvex::Debug
