// LayoutParts: the small steps of the templates built in code (menus, cards, popups): placing a
// child, a sprite or a label in the menus' font, and a ChildRef to a part just made.
#pragma once

#include "platform/ui/ChildRef.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::UI::LayoutParts {

void Place(platform::GameObject* go, float x, float y);
platform::GameObject* Child(platform::GameObject* parent, const char* name, float x = 0,
                            float y = 0);
platform::ui::UiSprite* Sprite(platform::GameObject* parent, const char* name, const char* sprite,
                               int w, int h, float x, float y);
// A label of `w` x `h` in PopupMenus::Font at `size` points.
platform::ui::UiLabel* Label(platform::GameObject* parent, const char* name, int w, int h, float x,
                             float y, int size);

// A one-line label of `w` at `size` points (its height the size and 8 more).
platform::ui::UiLabel* Label(platform::GameObject* parent, const char* name, int w, float x,
                             float y, int size);
// A tappable 84 x 84 cell sprite "cell_bg" with the widgets ItemBox finds by name (QualityFrame,
// Icon, Name, Count); the caller adds the cell's box.
platform::GameObject* ItemCell(platform::GameObject* parent, const char* name, float x, float y);
// Deactivates `go` and hands it back.
platform::GameObject* Hidden(platform::GameObject* go);
// A tappable sprite "btn2" with a button and a caption label named `captionName`.
platform::ui::UiButton* Button(platform::GameObject* parent, const char* name, const char* caption,
                               const char* captionName, int w, int h, float x, float y);

template <class T>
platform::ui::ChildRef<T> Ref(T* target) {
    platform::ui::ChildRef<T> ref;
    ref.Set(target);
    return ref;
}

}  // namespace Orvex::UI::LayoutParts
