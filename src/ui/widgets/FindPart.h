// The screen kit: look-ups, show/hide and texts of a menu's parts, each safe on a missing object.
// FindPart binds a menu's member to the part of that name under the menu's object, unless the layout
// has bound it already: the object itself for a GameObject member, else its component of the type.
// FindPart takes a path below the object, FindNamedPart a name anywhere below it. PartAt and ChildAt
// answer the part at a path at once; none for a missing root, child or component.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiLabel;
}  // namespace platform::ui

namespace Orvex::UI {

// The object at a slash path below root; none for no root or nothing there.
inline platform::GameObject* ChildAt(const platform::GameObject* root, std::string_view path) {
    return root != nullptr ? root->Find(path) : nullptr;
}

// The component T of the object at path below root (the object itself for GameObject).
template <class T>
T* PartAt(const platform::GameObject* root, std::string_view path) {
    platform::GameObject* go = ChildAt(root, path);
    if constexpr (std::is_same_v<T, platform::GameObject>)
        return go;
    else
        return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// Shows or hides the object; none does nothing.
inline void Show(platform::GameObject* go, bool shown) {
    if (go != nullptr)
        go->SetActive(shown);
}
// Shows or hides a component's object.
template <class T>
requires std::is_base_of_v<platform::Component, T>
void Show(T* component, bool shown) {
    if (component != nullptr)
        Show(component->GetGameObject(), shown);
}
// The object or component a reference holds, while it lives.
template <class T>
void Show(const platform::WeakRef<T>& part, bool shown) {
    Show(part.Get(), shown);
}
inline void ShowAt(const platform::GameObject* root, std::string_view path, bool shown) {
    Show(ChildAt(root, path), shown);
}

// The label's text; none does nothing.
void SetText(platform::ui::UiLabel* label, std::string_view text);
void SetText(const platform::WeakRef<platform::ui::UiLabel>& label, std::string_view text);
// The text of the label at path below root; a missing root, child or label does nothing.
void SetTextAt(const platform::GameObject* root, std::string_view path, std::string_view text);

// The found object itself for a GameObject member, else its component; none found leaves it.
template <class T>
void BindFoundPart(platform::GameObject* found, platform::WeakRef<T>& part) {
    if (found == nullptr)
        return;
    if constexpr (std::is_same_v<T, platform::GameObject>)
        part = found;
    else
        part = found->GetComponent<T>();
}

template <class T>
void FindPart(platform::GameObject* root, platform::WeakRef<T>& part, const char* name) {
    if (!part && root)
        BindFoundPart(root->Find(name), part);
}

template <class T>
void FindNamedPart(platform::GameObject* root, platform::WeakRef<T>& part,
                   const std::string& name) {
    if (!part && root)
        BindFoundPart(root->FindDescendant(name), part);
}

}  // namespace Orvex::UI
