/*
 * Holds one process-wide set of callback slots that Current hands out by mutable reference, so
 * installers fill it and the battle reads it in place. Reset also clears BattleAnswers.
 */
#include "battle/flow/BattleFlowSeams.h"

#include "battle/flow/BattleAnswers.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {

BattleFlowSeams& BattleFlowSeams::Current() {
    static BattleFlowSeams seams;
    return seams;
}

void BattleFlowSeams::Reset() {
    // Assigns into the same object, so references from Current stay valid.
    Current() = {};
    BattleAnswers::Reset();
}

ORVEX_SEAM_SLOTS(BattleFlowSeams, BattleFlowSeams::Current(), ("battle/maps", OutLine),
                 ("battle/hud", FlyBlessBox, FlyBezier, FlyPanel),
                 ("battle/modes", ReloadFlyObjects), ("battle/flow", UICamera, BranchBackToTown),
                 ("guide/plot", BranchSuccessId), ("guild", BindGuildBoss, GuildBossJoined),
                 ("raid", BindWorldBoss, WorldBossJoined));

}  // namespace Orvex::Data
