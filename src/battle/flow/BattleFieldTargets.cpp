/*
 * Forwards the battle's map-style and fog calls, and its question about the town menus, to the
 * object in one shared slot. With the slot empty, Current falls back to a static base object that
 * changes nothing.
 */
#include "battle/flow/BattleFieldTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleFieldTargets>& Installed() {
    static std::shared_ptr<BattleFieldTargets> installed;
    return installed;
}

}  // namespace

void BattleFieldTargets::SetEnvironment(Style) {}
void BattleFieldTargets::SetFog(bool) {}
void BattleFieldTargets::SetQuality(bool, Style) {}

platform::Routine BattleFieldTargets::LerpToNewEnvironment(Style) {
    // A default Routine, so the caller gets an object to handle even though no blend takes place.
    return {};
}

void BattleFieldTargets::SetMainSenceFog() {}

bool BattleFieldTargets::TownMenusActive() {
    return false;
}

BattleFieldTargets& BattleFieldTargets::Current() {
    static BattleFieldTargets standIn;
    return Installed() ? *Installed() : standIn;
}

void BattleFieldTargets::Install(std::shared_ptr<BattleFieldTargets> targets) {
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(BattleFieldTargets, BattleFieldTargets::Current(),
                   ("battle/flow", false, SetEnvironment, SetFog, SetQuality, LerpToNewEnvironment,
                    SetMainSenceFog, TownMenusActive));

}  // namespace Orvex::Data
