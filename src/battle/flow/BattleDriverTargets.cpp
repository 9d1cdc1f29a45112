/*
 * Holds the one installed implementation; Current picks it, or a static base object whose method
 * does nothing, so callers need no null check.
 */
#include "battle/flow/BattleDriverTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleDriverTargets>& Installed() {
    static std::shared_ptr<BattleDriverTargets> installed;
    return installed;
}

}  // namespace

void BattleDriverTargets::ModeFinished(GameMode, bool) {}

BattleDriverTargets& BattleDriverTargets::Current() {
    static BattleDriverTargets standIn;
    // Chosen on every call; a reference kept across an Install may dangle.
    return Installed() ? *Installed() : standIn;
}

void BattleDriverTargets::Install(std::shared_ptr<BattleDriverTargets> targets) {
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(BattleDriverTargets, BattleDriverTargets::Current(),
                   ("debug/modes", false, ModeFinished));

}  // namespace Orvex::Data
