// Facts about the running application and the few things it asks of the device: its version, package
// identifier and product name (settings the program configures at start-up), the platform flags, quit
// and opening a web page in the device's browser (both recorded, so tests can read them), the network
// reachability and the system language (device facts, set by the device layer or a test).
// The records go at Engine::Reset; the settings stay. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/ApplicationInfo.h"
#include "platform/engine/NetworkReachability.h"
#include "platform/engine/RuntimePlatform.h"
#include "platform/engine/SystemLanguage.h"

namespace platform {

class Application {
public:
    static void Configure(ApplicationInfo info);
    static const ApplicationInfo& Info();

    static const std::string& Version();
    static const std::string& Identifier();
    static const std::string& ProductName();
    static const std::string& CompanyName();
    static RuntimePlatform Platform();
    static bool IsEditor();
    static bool IsMobilePlatform();
    // True while the program runs its frames (always, for the headless client).
    static bool IsPlaying() { return true; }

    // Asks the loop to stop (Engine::Quit) and counts the request.
    static void Quit();
    static int QuitCount();
    static bool QuitRequested();

    // Opens the page in the device's browser: here it is logged and recorded.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static platform::SystemLanguage SystemLanguage();
    static void SetSystemLanguage(platform::SystemLanguage language);
};

}  // namespace platform
