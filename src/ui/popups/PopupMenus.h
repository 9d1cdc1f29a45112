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

// Registers the templates (once; the pop-up entry points call it).
void RegisterAll();

// The labels' font (a fixed font until the application installs its own).
std::shared_ptr<platform::ui::DynamicFont> Font();
void SetFont(std::shared_ptr<platform::ui::DynamicFont> font);

}  // namespace Orvex::UI::PopupMenus
