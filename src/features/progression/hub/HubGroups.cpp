/*
 * Tells the hub's bars which menu group is on screen, judged afresh at each call by whether the
 * main-menu group's root is active in the hierarchy.
 */
#include "features/progression/hub/HubGroups.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Hub::HubGroups {

// A missing group or root counts as not shown, which makes CurrentScreenGroup fall back to the
// battle group.
bool TownShown() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    platform::Transform* root = main ? main->UIRootTrans() : nullptr;
    return root != nullptr && root->GetGameObject()->ActiveInHierarchy();
}

UI::UIManager* CurrentScreenGroup() {
    if (TownShown())
        return UI::MainMenuUIGroupManager::Instance();
    return UI::BattleMenuUIGroupManager::Instance();
}

const char* CurrentMainMenuName() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    UI::MenuBase* current = main ? main->CurrentMenu() : nullptr;
    return current ? current->GetGameObject()->Name().c_str() : "";
}

}  // namespace Orvex::Hub::HubGroups
