/*
 * Gives the battle's quit a tower menu to clear at any time, as an empty base-class object answers
 * when no implementation is installed.
 */
#include "battle/flow/BattleTowerTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleTowerTargets>& Installed() {
    static std::shared_ptr<BattleTowerTargets> installed;
    return installed;
}

}  // namespace

void BattleTowerTargets::ClearBoxAwardMenu() {}

BattleTowerTargets& BattleTowerTargets::Current() {
    static BattleTowerTargets standIn;
    return Installed() ? *Installed() : standIn;
}

// The slot shares ownership, so replacing the targets destroys the old ones unless someone else
// still holds them.
void BattleTowerTargets::Install(std::shared_ptr<BattleTowerTargets> targets) {
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(BattleTowerTargets, BattleTowerTargets::Current(),
                   ("tower", false, ClearBoxAwardMenu));

}  // namespace Orvex::Data
