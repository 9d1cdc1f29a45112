// MainMenuUIGroupManager: the menu group of the town screens (bottom bar, main menu, top bar and what
// they open); hidden, depth-locked and cleared of secondary screens while a battle shows.
#pragma once

#include "ui/menu/UIManagerSingleton.h"

namespace Orvex::UI {

class MainMenuUIGroupManager : public UIManagerSingleton<MainMenuUIGroupManager> {
public:
    MainMenuUIGroupManager() = default;
    MainMenuUIGroupManager(const MainMenuUIGroupManager& other) = default;
    PLATFORM_CLONABLE(MainMenuUIGroupManager)

    void OnEnterBattle();
    void OnBackToMainMenu();
    void OnBackToMainMenuRoot();
};

}  // namespace Orvex::UI
