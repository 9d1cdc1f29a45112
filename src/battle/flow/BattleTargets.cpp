#include "battle/flow/BattleTargets.h"

#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleDuelTargets.h"
#include "battle/flow/BattleEffectTargets.h"
#include "battle/flow/BattleEncounterTargets.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/BattleRunTargets.h"
#include "battle/flow/BattleTowerTargets.h"

namespace Orvex::Data {

// An interface added to the battle needs its line here, or its implementation stays installed
// after a reset. The callbacks in BattleSceneSeams are not touched; their own Reset clears them.
void BattleTargets::Reset() {
    BattleHudTargets::Install(nullptr);
    BattleEncounterTargets::Install(nullptr);
    BattleTowerTargets::Install(nullptr);
    BattleDuelTargets::Install(nullptr);
    BattleEffectTargets::Install(nullptr);
    BattleRunTargets::Install(nullptr);
    BattleDriverTargets::Install(nullptr);
    BattleGuideTargets::Install(nullptr);
    BattleFieldTargets::Install(nullptr);
    BattleHubTargets::Install(nullptr);
    BattleResultTargets::Install(nullptr);
}

}  // namespace Orvex::Data
