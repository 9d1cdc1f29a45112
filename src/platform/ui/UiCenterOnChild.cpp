/*
 * Scrolls the enclosing scroll view until a chosen child lies at the centre of its panel. Recenter
 * runs at start and after a finished drag, picks the nearest active child and hands it to
 * CenterOn, which starts a spring on the panel and raises OnCenter. The drag subscription lasts
 * from OnEnable to OnDisable.
 */
#include "platform/ui/UiCenterOnChild.h"

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"

namespace platform::ui {

UiScrollView* UiCenterOnChild::View() const {
    // The search starts at the parent, so a scroll view on this same object is not considered.
    Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetGameObject()->GetComponentInParent<UiScrollView>() : nullptr;
}

void UiCenterOnChild::OnEnable() {
    UiScrollView* view = View();
    if (!view)
        return;
    const WeakRef<UiCenterOnChild> self(this);
    token_ = view->OnDragFinished.Subscribe([self] {
        if (UiCenterOnChild* c = self.Get(); c && c->IsActiveAndEnabled())
            c->Recenter();
    });
    subscribed_ = view;
}

void UiCenterOnChild::OnDisable() {
    // Uses the view remembered at enabling, since View() may give another one after a change of
    // parent.
    if (UiScrollView* view = subscribed_.Get())
        view->OnDragFinished.Unsubscribe(token_);
    subscribed_.Reset();
    token_ = 0;
}

void UiCenterOnChild::Start() {
    Recenter();
}

void UiCenterOnChild::Recenter() {
    UiScrollView* view = View();
    UiPanel* panel = view ? view->Panel() : nullptr;
    if (!panel)
        return;
    const auto corners = panel->WorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Transform* best = nullptr;
    float bestDistance = Mathf::Infinity;
    for (Transform* child : GetTransform()->Children()) {
        if (!child->GetGameObject()->ActiveInHierarchy())
            continue;
        Vector3 d = child->Position() - centre;
        // An axis the view cannot scroll does not count: in a view that only moves horizontally,
        // an offset of (3, 100) gives a squared distance of 9. On a tie the earlier child stays.
        if (!view->CanMoveHorizontally())
            d.x = 0.0f;
        if (!view->CanMoveVertically())
            d.y = 0.0f;
        d.z = 0.0f;
        const float distance = d.SqrMagnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = child;
        }
    }
    if (best)
        CenterOn(best);
}

void UiCenterOnChild::CenterOn(Transform* target) {
    UiScrollView* view = View();
    UiPanel* panel = view ? view->Panel() : nullptr;
    if (!panel || !target)
        return;
    Transform* panelTransform = panel->GetTransform();
    const auto corners = panel->WorldCorners();
    const Vector3 centre = panelTransform->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
    const Vector3 at = panelTransform->InverseTransformPoint(target->Position());
    Vector3 offset = centre - at;
    if (!view->CanMoveHorizontally())
        offset.x = 0.0f;
    if (!view->CanMoveVertically())
        offset.y = 0.0f;
    offset.z = 0.0f;
    view->StopMoving();
    // The offset is in the panel's local space, while its position is in its parent's, hence the
    // scale: an offset of 10 at scale 2 moves the panel by 20.
    SpringPanel::Begin(
        panel->GetGameObject(),
        panelTransform->LocalPosition() + Vector3::Scale(panelTransform->LocalScale(), offset),
        SpringStrength);
    centered_ = target->GetGameObject();
    OnCenter.Invoke(target->GetGameObject());
}

}  // namespace platform::ui
