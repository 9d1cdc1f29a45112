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

// What the menus built in code are made of: a named sprite of a size at a local position, and a
// label in the font above.
void Place(platform::GameObject* go, float x, float y);
platform::ui::UiSprite* Sprite(platform::GameObject* parent, const char* name, const char* sprite,
                               int w, int h, float x, float y);
platform::ui::UiLabel* Label(platform::GameObject* parent, const char* name, int w, int h, float x,
                             float y, int size = 26);

}  // namespace Orvex::UI::PopupMenus
