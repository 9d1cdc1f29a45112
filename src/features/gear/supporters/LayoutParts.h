// The small widget makers the supporter layouts are built from: the shared steps (a named child at
// a position, a sprite), and a picture, a label in the pop-up font and a button with its collider.
#pragma once

#include "platform/ui/ChildRef.h"
#include "ui/popups/LayoutParts.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Ui2DSprite;
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Supporters::LayoutParts {

// The screens' return button, in their title row between the upper bar that stays over them and
// the tavern's tabs: clear of the bar's avatar and VIP badge, so both read and take their taps.
inline constexpr int kReturnSize = 50;
inline constexpr float kReturnX = -327, kReturnY = 598;

using UI::LayoutParts::Child;
using UI::LayoutParts::Place;
using UI::LayoutParts::Sprite;

platform::ui::Ui2DSprite* Picture(platform::GameObject* parent, const char* name, int w, int h,
                                  float x, float y);
platform::ui::UiLabel* Label(platform::GameObject* parent, const char* name, int w, float x,
                             float y, int size = 18);
platform::ui::UiButton* Button(platform::GameObject* parent, const char* name, const char* sprite,
                               int w, int h, float x, float y);

template <class T>
platform::ui::ChildRef<T> RefTo(T* target) {
    return UI::LayoutParts::Ref(target);
}

}  // namespace Orvex::Supporters::LayoutParts
