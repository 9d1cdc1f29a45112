/*
 * Keeps the single shared set of vault seams and the names already reported as not installed, and
 * registers the slots by area.
 */
#include "features/gear/artifacts/VaultSeams.h"

#include <set>
#include <string>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Artifacts {
namespace {

std::set<std::string, std::less<>>& Logged() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

VaultSeams& VaultSeams::Current() {
    static VaultSeams seams;
    return seams;
}

void VaultSeams::Reset() {
    Current() = VaultSeams{};
    Logged().clear();
}

void VaultSeams::Skipped(std::string_view name) {
    // The insertion doubles as the test: `second` is false for a name already in the set, so
    // repeated calls, such as a countdown's, log once until Reset.
    if (!Logged().emplace(name).second)
        return;
    Flint::FlintLog::Log("VaultSeams: " + std::string(name) + " is not installed",
                         Flint::FlintLogType::UI);
}

ORVEX_SEAM_SLOTS(VaultSeams, VaultSeams::Current(),
                 ("hub", StartArtifactTimer, CountDownText, RefreshUpgradeCondition,
                  OpenVaultFromMainMenu),
                 ("guide", TriggerGuide), ("guide/plot", SetPlotStartTab));

}  // namespace Orvex::Artifacts
