// Binds a menu's member to the part of that name under the menu's object, unless the layout has
// bound it already: the object itself for a GameObject member, else its component of the type.
// FindPart takes a path below the object, FindNamedPart a name anywhere below it.
#pragma once

#include <string>
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::UI {

template <class T>
void FindPart(platform::GameObject* root, platform::WeakRef<T>& part, const char* name) {
    if (part || !root)
        return;
    if (platform::GameObject* go = root->Find(name)) {
        if constexpr (std::is_same_v<T, platform::GameObject>)
            part = go;
        else
            part = go->GetComponent<T>();
    }
}

template <class T>
void FindNamedPart(platform::GameObject* root, platform::WeakRef<T>& part,
                   const std::string& name) {
    if (part || !root)
        return;
    if (platform::GameObject* go = root->FindDescendant(name)) {
        if constexpr (std::is_same_v<T, platform::GameObject>)
            part = go;
        else
            part = go->GetComponent<T>();
    }
}

}  // namespace Orvex::UI
