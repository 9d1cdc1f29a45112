/*
 * Sends the battle's screen-effect calls to whatever object Install last stored. Current checks
 * that shared slot on every call and otherwise returns a static base object with empty methods, so
 * callers need no null test.
 */
#include "battle/flow/BattleEffectTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleEffectTargets>& Installed() {
    static std::shared_ptr<BattleEffectTargets> installed;
    return installed;
}

}  // namespace

void BattleEffectTargets::ClearToFuzzy(platform::Camera&, float) {}
void BattleEffectTargets::FuzzyToClear(platform::Camera&, float) {}
void BattleEffectTargets::DestroyAllEffect() {}

BattleEffectTargets& BattleEffectTargets::Current() {
    static BattleEffectTargets standIn;
    return Installed() ? *Installed() : standIn;
}

void BattleEffectTargets::Install(std::shared_ptr<BattleEffectTargets> targets) {
    // The previous implementation loses this owner here and is destroyed if it had no other, so a
    // reference from Current shouldn't be kept across an Install.
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(BattleEffectTargets, BattleEffectTargets::Current(),
                   ("battle/effects", false, ClearToFuzzy, FuzzyToClear, DestroyAllEffect));

}  // namespace Orvex::Data
