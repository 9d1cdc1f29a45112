/*
 * Holds the application's single seam table, built on first use with only the device settings
 * filled in, and logs the steps skipped for an empty slot.
 */
#include "app/AppSeams.h"

#include "app/PrefsDeviceSettings.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::App {

AppSeams& AppSeams::Current() {
    // Declared before the table that points to it, so it is also destroyed after it.
    static PrefsDeviceSettings prefs;
    static AppSeams seams = [] {
        AppSeams s;
        s.Settings = &prefs;
        return s;
    }();
    return seams;
}

void AppSeams::Skipped(std::string_view seam, std::string_view step) {
    // Skipped("chat", "stop") logs "AppManager: no chat in this build, skipped: stop".
    Flint::FlintLog::Log("AppManager: no " + std::string(seam) +
                         " in this build, skipped: " + std::string(step));
}

ORVEX_SEAM_SLOTS(AppSeams, AppSeams::Current(),
                 ("app", Menus, Player, LoginMenu, GameLog, PartnerSdks, SdkHandler, Settings),
                 ("ui/popups", Dialogs), ("hub", BottomBar, Town, FetchAnnouncements),
                 ("battle/flow", GameFlow), ("guide", Guides), ("activities", Popups),
                 ("battle/idle", OfflineReward, BeginObserveBattleLog), ("chat", Chat),
                 ("debug/diagnostics", Diagnostics));

}  // namespace Orvex::App
