#include "app/AppSeams.h"

#include "app/PrefsDeviceSettings.h"
#include "framework/FlintLog.h"

namespace Orvex::App {

AppSeams& AppSeams::Current() {
    static PrefsDeviceSettings prefs;
    static AppSeams seams = [] {
        AppSeams s;
        s.Settings = &prefs;
        return s;
    }();
    return seams;
}

void AppSeams::Skipped(std::string_view seam, std::string_view step) {
    Flint::FlintLog::Log("AppManager: no " + std::string(seam) +
                         " in this build, skipped: " + std::string(step));
}

}  // namespace Orvex::App
