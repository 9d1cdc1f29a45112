// The hub's button bars and town as the battle's start, teardown, respawn and first battle use
// them: one interface, implemented and installed by the hub. Without it the stand-in does nothing,
// answers that the main menu is not on top, that there is no magic-book button and that its book
// opened nothing.
#pragma once

#include <memory>

#include "platform/engine/Routine.h"

namespace platform {
class Transform;
}

namespace Orvex::Data {

class BattleHubTargets {
public:
    virtual ~BattleHubTargets() = default;

    // --- the button bar on the base menu group ---
    virtual void ShowMainMenuButton(bool active);  // BtnMainMenu
    virtual void ShowAsMainOrBattle(bool isMain);
    virtual void ShowUlmarchButtons(bool show);

    // --- town ---
    virtual void ClearTownLeftovers();  // MainMenuLogic.MainScene.ClearOtherObjects
    // The main menu tops the main menu group, whose root is active.
    virtual bool MainMenuOnTop();

    // --- the first battle's bars ---
    // The top bar opened, the bottom bar shown; the routine ends once both are.
    virtual platform::Routine PopUpBar();
    // The bottom bar's magic-book button pressed: whether the bar opened its book (the stand-in
    // opens none, and the battle opens the plot book itself).
    virtual bool MagicBookPressed();
    virtual platform::Transform* MagicBookButton();
    virtual void ShowMagicBookButton(bool show);

    // The installed implementation, else the stand-in.
    static BattleHubTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<BattleHubTargets> targets);
};

}  // namespace Orvex::Data
