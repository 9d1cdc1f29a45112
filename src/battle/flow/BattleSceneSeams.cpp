#include "battle/flow/BattleSceneSeams.h"

#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleDuelTargets.h"
#include "battle/flow/BattleEffectTargets.h"
#include "battle/flow/BattleEncounterTargets.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleRunTargets.h"
#include "battle/flow/BattleTowerTargets.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {
BattleSceneSeams& BattleSceneSeams::Current() {
    static BattleSceneSeams seams;
    return seams;
}

void BattleSceneSeams::Reset() {
    // Assigning a fresh value empties every callback in place, so references from Current() stay
    // valid. Captured state is released here too.
    Current() = {};
    // BattleResultTargets has a slot of its own, which this reset leaves as it is;
    // BattleTargets::Reset covers it.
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
}

ORVEX_SEAM_SLOTS(BattleSceneSeams, BattleSceneSeams::Current(),
                 ("battle/results", OpenFloorLoading, FloorLoadingProgress, CloseFloorLoading,
                  PlayBattleMask, FloorBossSettlement, PopFloorReward, ModeSettlement,
                  WorldBossSettlement, DuelSettlement, OpenDrugReward, ActivitySettlement));

}  // namespace Orvex::Data
