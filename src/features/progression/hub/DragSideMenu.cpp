/*
 * Relays pointer events from this object and its mask to another object's listener, by subscribing
 * to the four events on each source and invoking the same event on the target.
 */
#include "features/progression/hub/DragSideMenu.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"

namespace Orvex::Hub {

void DragSideMenu::AddClickEvent(platform::GameObject* centreArea) {
    if (centreArea == nullptr)
        return;
    using platform::GameObject;
    using platform::ui::UiEventListener;
    // Held weakly: once the centre area is destroyed, later events are dropped.
    platform::WeakRef<GameObject> target(centreArea);
    // Mask is read here once, so it must be set before the call; an unset one is skipped.
    for (GameObject* source : {GetGameObject(), Mask.Get()}) {
        if (source == nullptr)
            continue;
        UiEventListener* from = UiEventListener::Get(source);
        from->onClick.Subscribe([target](GameObject* go) {
            // Listeners on the centre area receive go unchanged, not the centre area itself.
            if (GameObject* t = target.Get())
                UiEventListener::Get(t)->onClick.Invoke(go);
        });
        from->onDragStart.Subscribe([target](GameObject* go) {
            if (GameObject* t = target.Get())
                UiEventListener::Get(t)->onDragStart.Invoke(go);
        });
        from->onDrag.Subscribe([target](GameObject* go, platform::Vector2 delta) {
            if (GameObject* t = target.Get())
                UiEventListener::Get(t)->onDrag.Invoke(go, delta);
        });
        from->onDragEnd.Subscribe([target](GameObject* go) {
            if (GameObject* t = target.Get())
                UiEventListener::Get(t)->onDragEnd.Invoke(go);
        });
    }
}

}  // namespace Orvex::Hub
