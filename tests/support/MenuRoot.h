// The menu framework's root for screen tests: a 720 by 1280 screen, the UI root with its camera,
// the base manager and the main-menu group with its own root.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoot.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"

namespace Orvex::TestSupport {

inline UI::MainMenuUIGroupManager* MakeMainMenuRoot() {
    platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
    UI::MenuSeams::Reset();
    UI::AutoDepthLogic::Init();
    platform::GameObject* root = platform::GameObject::Create("UI Root");
    root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
    platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
    platform::GameObject::Create("UIManager", root)->AddComponent<UI::UIManager>();
    platform::GameObject* groupRoot = platform::GameObject::Create("MainMenuGroupRoot", root);
    auto* main = platform::GameObject::Create("MainMenuGroup", root)
                     ->AddComponent<UI::MainMenuUIGroupManager>();
    main->GroupRoot = groupRoot->GetTransform();
    return main;
}

}  // namespace Orvex::TestSupport
