// The interfaces the battle reaches other areas through, each installed by its area and answered
// by a stand-in while it is not: the battle HUD (BattleHudTargets), the encounter scheduler
// (BattleEncounterTargets), the tower's box menu (BattleTowerTargets), the duel screen
// (BattleDuelTargets), the screen effects (BattleEffectTargets), the client run's report
// (BattleRunTargets), the field's map style and the town's menus (BattleFieldTargets), the mode
// driver (BattleDriverTargets), the guides and stories (BattleGuideTargets), the hub's bars and
// town (BattleHubTargets) and the result screens (BattleResultTargets).
#pragma once

namespace Orvex::Data {

namespace BattleTargets {
// Every interface above back to its stand-in.
void Reset();
}  // namespace BattleTargets

}  // namespace Orvex::Data
