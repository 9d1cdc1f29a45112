/*
 * Finds the main menu and the battle HUD by role, so callers need not know the concrete menu
 * classes. The stack lookups share InStack and ignore whether a menu is shown; the two stricter
 * lookups add a test for an active object or for the group's current menu. Each answers null when
 * its group does not exist.
 */
#include "features/progression/guide/GuideScreens.h"

#include "platform/engine/GameObject.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"

namespace Orvex::Guide::GuideScreens {
namespace {

// Returns the first match in the group's order and skips empty entries.
UI::MenuBase* InStack(UI::UIManager* group, UI::MenuRole role) {
    if (group == nullptr)
        return nullptr;
    for (const auto& menu : group->AllMenus()) {
        if (menu && UI::MenuRoles::Is(role, menu.Get()))
            return menu.Get();
    }
    return nullptr;
}

}  // namespace

UI::MenuBase* MainMenu() {
    return InStack(UI::MainMenuUIGroupManager::Instance(), UI::MenuRole::MainMenu);
}

UI::MenuBase* ShownMainMenu() {
    UI::MenuBase* menu = MainMenu();
    return menu && menu->GetGameObject()->ActiveInHierarchy() ? menu : nullptr;
}

UI::MenuBase* BattleMenu() {
    return InStack(UI::BattleMenuUIGroupManager::Instance(), UI::MenuRole::BattleMenu);
}

UI::MenuBase* CurrentBattleMenu() {
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    UI::MenuBase* current = group ? group->CurrentMenu() : nullptr;
    return current && UI::MenuRoles::Is(UI::MenuRole::BattleMenu, current) ? current : nullptr;
}

}  // namespace Orvex::Guide::GuideScreens
