/*
 * Sends a group of writes through the installed batch, or runs them directly when there is none.
 */
#include "data/hero/CombatPointBatch.h"

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<CombatPointBatch>& InstalledBatch() {
    static std::shared_ptr<CombatPointBatch> installed;
    return installed;
}

}  // namespace

void CombatPointBatch::Apply(const std::function<void()>& writes) {
    // The copied pointer keeps the batch alive until Run returns, even if the writes install
    // another one.
    if (const auto batch = InstalledBatch()) {
        batch->Run(writes);
        return;
    }
    static bool logged = false;
    if (!logged) {
        logged = true;
        Flint::FlintLog::LogWarning("CombatPointBatch is not installed");
    }
    writes();
}

void CombatPointBatch::ApplyWithoutNotice(const std::function<void()>& writes) {
    if (const auto batch = InstalledBatch()) {
        batch->RunWithoutNotice(writes);
        return;
    }
    // Unlike Apply, this runs the writes without logging that no batch is installed.
    writes();
}

void CombatPointBatch::Install(std::shared_ptr<CombatPointBatch> batch) {
    InstalledBatch() = std::move(batch);
}

ORVEX_SEAM_SLOT("CombatPointBatch.Current", "battle/buffs", InstalledBatch());

}  // namespace Orvex::Data
