// The pop-up menu templates ("WhetherMenu", "CommonMenu", "FloatingBar", "BoxRewardHint",
// "CommonRewardHint", "CommonRewardHintBattlePoint", "ConnectWaitingMenu"), built in code with the
// widgets their classes read, and the font their labels use.
#pragma once

#include <memory>

namespace platform {
class GameObject;
}
namespace platform::ui {
class DynamicFont;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::UI::PopupMenus {

// Registers the templates (the executable's install and each pop-up entry point call it; a
// call registers them again, so a stand-in a test registers after it stays only until the next).
void RegisterAll();

// The labels' font (a fixed font until the application installs its own).
std::shared_ptr<platform::ui::DynamicFont> Font();
void SetFont(std::shared_ptr<platform::ui::DynamicFont> font);

}  // namespace Orvex::UI::PopupMenus
