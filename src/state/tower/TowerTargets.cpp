/*
 * Lets the tower code call into the battle and the screens through one replaceable object. Current
 * returns the installed targets, or a default object of the base class while there are none. The
 * default methods log an error and return false or do nothing, except that CurrentMode throws and
 * ToFormattedString works without a log entry.
 */
#include "state/tower/TowerTargets.h"

#include <stdexcept>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

// A local static is built on first use, so Install can run during another source's static
// initialisation.
std::shared_ptr<TowerTargets>& Installed() {
    static std::shared_ptr<TowerTargets> installed;
    return installed;
}

void NotInstalled(const char* name) {
    Flint::FlintLog::LogError(std::string(name) + " is not installed");
}

}  // namespace

// Throws instead of logging, so targets must be installed before a caller asks for the mode.
platform::rx::Observable<std::int32_t> TowerTargets::CurrentMode() {
    throw std::logic_error("GameManager.CurrentMode is not installed");
}

bool TowerTargets::CanPopBattlePointChange() {
    NotInstalled("GameManager.canPopBattlePointChange");
    return false;
}

void TowerTargets::AddBattlePointChangeToPop(const std::string&,
                                             const std::vector<BattlePointChange>&) {
    NotInstalled("KZExtensions.AddBattlePointChangeToPop");
}

// Plain decimal digits without grouping: 1234567 gives "1234567".
std::string TowerTargets::ToFormattedString(std::int32_t value) {
    return std::to_string(value);
}

bool TowerTargets::IsTowerBattleRunning() {
    NotInstalled("GameManager.CurrentMode");
    return false;
}
void TowerTargets::EndTowerBattle() {
    NotInstalled("the tower battle");
}
bool TowerTargets::TowerActivityPointsNeedProgress() {
    NotInstalled("the activity points");
    return false;
}
void TowerTargets::RefreshActivityPoints() {
    NotInstalled("the activity points");
}
void TowerTargets::HoldBattlePointChangePopup() {
    NotInstalled("GameManager.canPopBattlePointChange");
}
void TowerTargets::ReleaseBattlePointChangePopup() {
    NotInstalled("GameManager.canPopBattlePointChange");
}

TowerTargets& TowerTargets::Current() {
    static TowerTargets standIns;
    return Installed() ? *Installed() : standIns;
}

// Installing null brings the default object back. The slot gives up its share of the previous
// targets, so a reference from Current should not be kept across this call.
void TowerTargets::Install(std::shared_ptr<TowerTargets> targets) {
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(TowerTargets, TowerTargets::Current(),
                   ("battle/flow", false, CurrentMode, CanPopBattlePointChange,
                    IsTowerBattleRunning, EndTowerBattle, TowerActivityPointsNeedProgress,
                    RefreshActivityPoints, HoldBattlePointChangePopup,
                    ReleaseBattlePointChangePopup),
                   ("ui/popups", false, AddBattlePointChangeToPop, ToFormattedString));

}  // namespace Orvex::Data
