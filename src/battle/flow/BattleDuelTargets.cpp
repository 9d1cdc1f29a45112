/*
 * Passes the duel refresh to the installed implementation, or to a static base object that ignores
 * it.
 */
#include "battle/flow/BattleDuelTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleDuelTargets>& Installed() {
    static std::shared_ptr<BattleDuelTargets> installed;
    return installed;
}

}  // namespace

void BattleDuelTargets::RefreshDuelMenu(bool) {}

BattleDuelTargets& BattleDuelTargets::Current() {
    static BattleDuelTargets standIn;
    return Installed() ? *Installed() : standIn;
}

void BattleDuelTargets::Install(std::shared_ptr<BattleDuelTargets> targets) {
    // Takes shared ownership; the implementation replaced here is destroyed unless someone else
    // still holds it.
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(BattleDuelTargets, BattleDuelTargets::Current(),
                   ("duel", false, RefreshDuelMenu));

}  // namespace Orvex::Data
