// A draggable item of the widget toolkit: while dragged it follows the finger on a temporary panel
// of depth 100 (so it draws above its neighbours) with its own colliders off (so the surface under
// the finger is found), and on release it hands that surface to OnDragDropRelease and goes back to
// the parent and position it started from. UiDragDropContainer marks an object that takes drops.
#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventHandler.h"

namespace platform {
class Transform;
}

namespace platform::ui {

class UiPanel;

class UiDragDropContainer : public Behaviour {
public:
    UiDragDropContainer() = default;
    UiDragDropContainer(const UiDragDropContainer& other) : Behaviour(other) {}
    PLATFORM_CLONABLE(UiDragDropContainer)
};

class UiDragDropItem : public Behaviour, public UiEventHandler {
public:
    static constexpr int kDragDepth = 100;

    UiDragDropItem() = default;
    UiDragDropItem(const UiDragDropItem& other) : Behaviour(other) {}
    PLATFORM_CLONABLE(UiDragDropItem)

    bool Dragging() const { return _dragging; }
    const WeakRef<Transform>& OriginParent() const { return originParent; }

    // The toolkit's drag start and release; subclasses add their own steps around them.
    virtual void OnDragDropStart();
    // `surface` is the object under the finger, or null.
    virtual void OnDragDropRelease(GameObject* surface);

    void OnDragStart() override { OnDragDropStart(); }
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;

protected:
    // Back under the starting parent at the starting position, the temporary panel gone, input on.
    void EndDrag();

private:
    void SetInput(bool enabled);

    WeakRef<Transform> originParent;
    Vector3 originLocalPosition{};
    WeakRef<UiPanel> tempPanel;
    bool _dragging = false;
};

}  // namespace platform::ui
