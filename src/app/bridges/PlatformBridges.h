// PlatformBridges: installs the platform bridges for a run: their menus, the notification manager
// the game entry adds, and the analytics facade and partner SDKs as start-up seams.
#pragma once

namespace Orvex::App {

class PlatformBridges {
public:
    static void Install();
};

}  // namespace Orvex::App
