// Small look-ups the treasure-map components share: a component at a child path, and showing an
// object (or a component's object) only when its state changes.
#pragma once

#include "platform/engine/GameObject.h"

namespace Orvex::Data::TreasureMapWidgets {

// The component of type T on the object at `path` below `owner`, else null.
template <class T>
T* ComponentAt(const platform::GameObject* owner, const char* path) {
    platform::GameObject* go = owner ? owner->Find(path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

inline void Show(platform::GameObject* go, bool shown) {
    if (go != nullptr && go->ActiveSelf() != shown)
        go->SetActive(shown);
}
template <class C>
void Show(C* component, bool shown) {
    if (component != nullptr)
        Show(component->GetGameObject(), shown);
}

}  // namespace Orvex::Data::TreasureMapWidgets
