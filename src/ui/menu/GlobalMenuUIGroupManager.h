// GlobalMenuUIGroupManager: the menu group of dialogs and pop-ups above everything (message boxes,
// confirmations, the loading menu) and of the closing routines of uncached menus.
#pragma once

#include <cstdint>

#include "ui/menu/UIManagerSingleton.h"

namespace Orvex::UI {

class GlobalMenuUIGroupManager : public UIManagerSingleton<GlobalMenuUIGroupManager> {
public:
    GlobalMenuUIGroupManager() = default;
    GlobalMenuUIGroupManager(const GlobalMenuUIGroupManager& other) = default;
    PLATFORM_CLONABLE(GlobalMenuUIGroupManager)

    // After a login: the hero preview follows the player's look (the preview comes with its widgets).
    void OnUserLogin();
    // The tap effect: shown where the line from 100 units along the touch ray towards the UI camera
    // crosses z = 0.
    void LateUpdate() override;

    platform::WeakRef<platform::GameObject> ClickEffect;
    platform::WeakRef<platform::GameObject> HintsGrid;
    bool IsUpdateBuffData = true;
    static constexpr std::uint32_t HINT_HEIGHT = 160;
};

}  // namespace Orvex::UI
