/*
 * Keeps the one installed pop-up gate and forwards the static calls to it, copying the shared
 * pointer first so the gate outlives the call even if that call installs another.
 */
#include "data/hero/BattlePointPopGate.h"

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

// Built on first use, so it is ready whatever order static objects start in.
std::shared_ptr<BattlePointPopGate>& InstalledPopGate() {
    static std::shared_ptr<BattlePointPopGate> installed;
    return installed;
}

}  // namespace

bool BattlePointPopGate::CanPop() {
    if (const auto gate = InstalledPopGate())
        return gate->CanPopBattlePointChange();
    // Stays set for the whole run: removing a gate later does not log again.
    static bool logged = false;
    if (!logged) {
        logged = true;
        Flint::FlintLog::LogWarning("GameManager.canPopBattlePointChange is not installed");
    }
    return false;
}

void BattlePointPopGate::Begin() {
    if (const auto gate = InstalledPopGate())
        gate->BeginTimeCannotPop();
}

void BattlePointPopGate::End() {
    if (const auto gate = InstalledPopGate())
        gate->EndTimeCannotPop();
}

void BattlePointPopGate::Install(std::shared_ptr<BattlePointPopGate> gate) {
    InstalledPopGate() = std::move(gate);
}

ORVEX_SEAM_SLOT("BattlePointPopGate.Current", "battle/flow", InstalledPopGate());

}  // namespace Orvex::Data
