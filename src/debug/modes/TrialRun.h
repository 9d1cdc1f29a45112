// The driver's trial line: the trial entered as its menu's battle button does, with the player's
// own loadout; it ends at the finished run's report.
#pragma once

namespace Orvex::Debug {

void RegisterTrialRun();

}  // namespace Orvex::Debug
