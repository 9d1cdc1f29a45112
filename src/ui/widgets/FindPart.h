// Binds a menu's member to the part of that name under the menu's object, unless the layout has
// bound it already: the object itself for a GameObject member, else its component of the type.
// FindPart takes a path below the object, FindNamedPart a name anywhere below it.
#pragma once

#include <string>
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::UI {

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
