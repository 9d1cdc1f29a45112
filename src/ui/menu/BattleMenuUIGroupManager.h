// BattleMenuUIGroupManager: the menu group of the battle display and the menus opened over a battle;
// it keeps one battle display.
#pragma once

#include "ui/menu/UIManagerSingleton.h"

namespace Orvex::UI {

class BattleMenuUIGroupManager : public UIManagerSingleton<BattleMenuUIGroupManager> {
public:
    BattleMenuUIGroupManager() = default;
    BattleMenuUIGroupManager(const BattleMenuUIGroupManager& other) = default;
    PLATFORM_CLONABLE(BattleMenuUIGroupManager)

    using UIManager::unpopMenu;
    using UIManagerSingleton::popMenuAsync;
    platform::Routine popMenuAsync(std::string menuName, MenuType type, OpenedAction action,
                                   bool managed, Param param) override;
    void unpopMenu(MenuBase* menu, bool cached) override;

    void OnEnterBattle();
    void OnBackToMainMenu();

    bool HasBattleMenu = false;
};

}  // namespace Orvex::UI
