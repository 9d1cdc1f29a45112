/*
 * Runs one drag from start to return. The start records parent and local position, adds the
 * temporary panel and turns input off; each drag event shifts the local position; the end looks up
 * the surface and passes it to the virtual release, whose base version only calls EndDrag.
 */
#include "platform/ui/UiDragDropItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiPanel.h"

namespace platform::ui {

void UiDragDropItem::SetInput(bool enabled) {
    for (auto* collider : GetGameObject()->GetComponents<UiCollider>())
        collider->SetEnabled(enabled);
}

void UiDragDropItem::OnDragDropStart() {
    // A second start would overwrite the recorded origin with a position from the middle of the
    // drag.
    if (_dragging)
        return;
    _dragging = true;
    Transform* t = GetTransform();
    originParent = t->Parent();
    originLocalPosition = t->LocalPosition();
    auto* panel = GetGameObject()->AddComponent<UiPanel>();
    panel->SetDepth(kDragDepth);
    tempPanel = panel;
    SetInput(false);
}

void UiDragDropItem::OnDrag(Vector2 delta) {
    if (!_dragging)
        return;
    Transform* t = GetTransform();
    Vector3 p = t->LocalPosition();
    p.x += delta.x;
    p.y += delta.y;
    t->SetLocalPosition(p);
}

void UiDragDropItem::OnDragEnd() {
    UiCamera::Hit hit;
    // The lookup must come before the release, because EndDrag turns the item's own colliders back
    // on.
    const bool found = UiCamera::Raycast(UiCamera::LastEventPosition(), hit);
    OnDragDropRelease(found ? hit.Object : nullptr);
}

void UiDragDropItem::OnDragDropRelease(GameObject*) {
    EndDrag();
}

void UiDragDropItem::EndDrag() {
    Transform* t = GetTransform();
    // The parent goes first, as the stored position is relative to it; if it is gone, the item
    // stays under its current parent.
    if (originParent)
        t->SetParent(originParent.Get(), false);
    t->SetLocalPosition(originLocalPosition);
    if (tempPanel)
        Component::DestroyImmediate(tempPanel.Get());
    tempPanel = nullptr;
    SetInput(true);
    _dragging = false;
}

}  // namespace platform::ui
