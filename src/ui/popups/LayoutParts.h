// LayoutParts: the small steps of the templates built in code (menus, cards, popups): placing a
// child, a sprite or a label in the menus' font, and a ChildRef to a part just made.
#pragma once

#include "platform/ui/ChildRef.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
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

template <class T>
platform::ui::ChildRef<T> Ref(T* target) {
    platform::ui::ChildRef<T> ref;
    ref.Set(target);
    return ref;
}

}  // namespace Orvex::UI::LayoutParts
