/*
 * Scrolls content by moving the view's own transform while shifting the panel's clip offset the
 * other way, so the visible window stays put. Press starts and ends a drag, Drag moves the content
 * and builds up momentum_, and LateUpdate spends that momentum after release. RestrictWithinBounds
 * brings content that has passed an edge back, either at once or through a SpringPanel, which then
 * reports the stop in place of this class. Enabled views are kept in one shared list.
 */
#include "platform/ui/UiScrollView.h"

#include <algorithm>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiPanel.h"

namespace platform::ui {

namespace {

constexpr float RestrictSpringStrength = 13.0f;
constexpr float StopSpeed = 1.0f;  // units per second below which momentum ends

std::vector<UiScrollView*>& Views() {
    static std::vector<UiScrollView*> views;
    return views;
}

}  // namespace

// Only settings are copied: a press, a slide in progress and the bounds provider stay with the
// source.
UiScrollView::UiScrollView(const UiScrollView& other)
    : Behaviour(other),
      movement_(other.movement_),
      customMovement_(other.customMovement_),
      dragEffect_(other.dragEffect_),
      restrictWithinPanel_(other.restrictWithinPanel_),
      disableDragIfFits_(other.disableDragIfFits_),
      dragEmulation_(other.dragEmulation_),
      momentumAmount_(other.momentumAmount_),
      dampen_(other.dampen_),
      dragDisabled_(other.dragDisabled_) {}

UiScrollView::~UiScrollView() {
    auto& views = Views();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

const std::vector<UiScrollView*>& UiScrollView::List() {
    return Views();
}

UiPanel* UiScrollView::Panel() const {
    return GetComponent<UiPanel>();
}

bool UiScrollView::CanMoveHorizontally() const {
    return movement_ == Movement::Horizontal || movement_ == Movement::Unrestricted ||
           (movement_ == Movement::Custom && customMovement_.x != 0.0f);
}

bool UiScrollView::CanMoveVertically() const {
    return movement_ == Movement::Vertical || movement_ == Movement::Unrestricted ||
           (movement_ == Movement::Custom && customMovement_.y != 0.0f);
}

bool UiScrollView::ShouldMove() const {
    const UiPanel* panel = Panel();
    // With nothing to hold the content in, it may always move.
    if (!restrictWithinPanel_ || !panel || panel->GetClipping() == UiPanel::Clipping::None)
        return true;
    const UiBounds b = Bounds();
    const auto [minX, minY, maxX, maxY] = panel->ConstrainArea();
    // Absorbs rounding, so content that fits exactly does not count as overflowing. Small content
    // that lies partly outside the area does count.
    constexpr float slack = 0.001f;
    const bool h = CanMoveHorizontally() && (b.Min.x < minX - slack || b.Max.x > maxX + slack);
    const bool v = CanMoveVertically() && (b.Min.y < minY - slack || b.Max.y > maxY + slack);
    return h || v;
}

UiBounds UiScrollView::Bounds() const {
    // The provider must answer in the space of the panel's ConstrainArea, as the two are compared
    // directly.
    if (boundsProvider_)
        return boundsProvider_();
    return UiBounds::Calculate(GetTransform(), GetTransform());
}

Vector3 UiScrollView::Mask(Vector3 v) const {
    switch (movement_) {
        case Movement::Horizontal:
            v.y = 0.0f;
            break;
        case Movement::Vertical:
            v.x = 0.0f;
            break;
        case Movement::Unrestricted:
            break;
        case Movement::Custom:
            // The factors scale as well as mask: 0.5 halves the movement on that axis and 0 blocks
            // it.
            v.x *= customMovement_.x;
            v.y *= customMovement_.y;
            break;
    }
    v.z = 0.0f;
    return v;
}

Vector3 UiScrollView::ScreenToLocalDelta(Vector2 screenDelta) const {
    const UiCamera* camera = UiCamera::CurrentCamera();
    if (!camera)
        return Vector3(screenDelta.x, screenDelta.y, 0.0f);
    // Subtracting the converted origin leaves a pure movement, free of the camera's position.
    // Without a camera, screen pixels are taken as local units.
    const Vector3 world =
        camera->ScreenToWorldPoint(screenDelta) - camera->ScreenToWorldPoint({0.0f, 0.0f});
    return GetTransform()->InverseTransformVector(world);
}

// --- moving ------------------------------------------------------------------------------------------------

void UiScrollView::MoveRelative(const Vector3& relative) {
    // relative is in the view's local units. The position lies in the parent's space and so takes
    // the local scale, while the clip offset is in local units and does not. At scale 1, moving by
    // 50 in y adds 50 to the position and takes 50 from the offset.
    Transform* t = GetTransform();
    t->SetLocalPosition(t->LocalPosition() + Vector3::Scale(t->LocalScale(), relative));
    if (UiPanel* panel = Panel()) {
        const Vector2 offset = panel->ClipOffset();
        panel->SetClipOffset({offset.x - relative.x, offset.y - relative.y});
    }
}

void UiScrollView::MoveAbsolute(const Vector3& absolute) {
    MoveRelative(GetTransform()->InverseTransformVector(absolute));
}

bool UiScrollView::RestrictWithinBounds(bool instant) {
    return RestrictWithinBounds(instant, CanMoveHorizontally(), CanMoveVertically());
}

bool UiScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    UiPanel* panel = Panel();
    if (!panel)
        return false;
    const UiBounds b = Bounds();
    // The correction that would bring the content back inside; axes the caller leaves out are
    // zeroed before the size test, so they cannot trigger a move.
    Vector3 constraint = panel->CalculateConstrainOffset({b.Min.x, b.Min.y}, {b.Max.x, b.Max.y});
    if (!horizontal)
        constraint.x = 0.0f;
    if (!vertical)
        constraint.y = 0.0f;
    // Compares a squared length, so corrections up to about 0.32 units are ignored: 0.3 gives 0.09
    // and is left, 0.4 gives 0.16 and is applied.
    if (constraint.SqrMagnitude() <= 0.1f)
        return false;
    if (!instant && dragEffect_ == DragEffect::MomentumAndSpring) {
        Transform* t = GetTransform();
        Vector3 target = t->LocalPosition() + Vector3::Scale(t->LocalScale(), constraint);
        // Content comes to rest on whole units.
        target.x = Mathf::Round(target.x);
        target.y = Mathf::Round(target.y);
        SpringPanel* spring = SpringPanel::Begin(GetGameObject(), target, RestrictSpringStrength);
        // The spring can outlive the view, hence the weak reference. If the content has been
        // grabbed again by then, it has not stopped and no event is raised.
        const WeakRef<UiScrollView> self(this);
        spring->OnFinished.Subscribe([self] {
            if (UiScrollView* view = self.Get(); view && !view->pressed_)
                view->OnStoppedMoving.Invoke();
        });
    } else {
        MoveRelative(constraint);
        // Only the corrected axis loses its speed, so content that hits a side edge can go on
        // sliding vertically.
        if (Mathf::Abs(constraint.x) > 0.01f)
            momentum_.x = 0.0f;
        if (Mathf::Abs(constraint.y) > 0.01f)
            momentum_.y = 0.0f;
    }
    return true;
}

void UiScrollView::SetDragAmount(float x, float y) {
    UiPanel* panel = Panel();
    if (!panel)
        return;
    const UiBounds b = Bounds();
    const Vector3 size = b.Size();
    // Content without extent has no place to be put in: an empty list stays where it is, so the
    // rows it is given later appear at their own places inside the view.
    if (b.Empty || size.x == 0.0f || size.y == 0.0f)
        return;
    const auto [minX, minY, maxX, maxY] = panel->ConstrainArea();
    Vector3 move;
    if (CanMoveHorizontally()) {
        // 0 lines up the left edges and 1 the right edges. With an area from 0 to 100 and content
        // 300 wide, x = 1 puts the content's left at -200 and so its right at 100.
        const float left = Mathf::LerpUnclamped(minX, maxX - size.x, Mathf::Clamp01(x));
        move.x = left - b.Min.x;
    }
    if (CanMoveVertically()) {
        // Runs from the top down: 0 lines up the top edges, 1 the bottom edges.
        const float top = Mathf::LerpUnclamped(maxY, minY + size.y, Mathf::Clamp01(y));
        move.y = top - b.Max.y;
    }
    if (move.SqrMagnitude() > 0.0f)
        MoveRelative(move);
}

void UiScrollView::ResetPosition() {
    // Comes first, or a running spring or leftover momentum would carry the content away from the
    // new place.
    StopMoving();
    SetDragAmount(0.0f, 0.0f);
}

void UiScrollView::StopMoving() {
    // Ends both kinds of movement, the slide and the spring, without raising OnStoppedMoving.
    momentum_ = Vector3::Zero();
    moving_ = false;
    if (auto* spring = GetComponent<SpringPanel>())
        spring->SetEnabled(false);
}

void UiScrollView::Press(bool pressed) {
    if (pressed) {
        // A refused press leaves pressed_ false, so the drags and the release that follow it are
        // ignored too.
        if (!IsActiveAndEnabled() || dragDisabled_)
            return;
        if (disableDragIfFits_ && !ShouldMove())
            return;
        pressed_ = true;
        dragStarted_ = false;
        // Pressing catches content that is still moving, and the new drag builds its speed from
        // zero.
        StopMoving();
        return;
    }
    if (!pressed_)
        return;
    pressed_ = false;
    if (restrictWithinPanel_ && Panel() && Panel()->GetClipping() != UiPanel::Clipping::None &&
        dragEffect_ == DragEffect::MomentumAndSpring) {
        // When a spring takes over, the momentum is dropped so that the slide does not pull
        // against it.
        if (RestrictWithinBounds(false))
            momentum_ = Vector3::Zero();
    }
    // A press released without a drag raises neither drag event.
    if (dragStarted_) {
        dragStarted_ = false;
        OnDragFinished.Invoke();
    }
    // Fast enough, the content goes on in LateUpdate. Otherwise it stops here, unless an enabled
    // spring is still moving it, in which case the spring's finish raises the event.
    if (momentum_.SqrMagnitude() > StopSpeed * StopSpeed && dragEffect_ != DragEffect::None) {
        moving_ = true;
    } else if (!GetComponent<SpringPanel>() || !GetComponent<SpringPanel>()->Enabled()) {
        momentum_ = Vector3::Zero();
        OnStoppedMoving.Invoke();
    }
}

void UiScrollView::Drag(Vector2 screenDelta) {
    if (!pressed_ || !IsActiveAndEnabled() || dragDisabled_)
        return;
    if (!dragStarted_) {
        dragStarted_ = true;
        OnDragStarted.Invoke();
    }
    Vector3 offset = Mask(ScreenToLocalDelta(screenDelta));
    UiPanel* panel = Panel();
    const bool clips = panel && panel->GetClipping() != UiPanel::Clipping::None;
    if (dragEmulation_ && restrictWithinPanel_ && clips &&
        dragEffect_ == DragEffect::MomentumAndSpring) {
        const UiBounds b = Bounds();
        const Vector3 c = panel->CalculateConstrainOffset({b.Min.x, b.Min.y}, {b.Max.x, b.Max.y});
        // Tested before this movement is applied, and for each axis on its own.
        if (Mathf::Abs(c.x) > 1.0f)
            offset.x *= 0.5f;  // past an edge the content resists
        if (Mathf::Abs(c.y) > 1.0f)
            offset.y *= 0.5f;
    }
    // The floor keeps the division below finite when a frame has no measurable length.
    const float dt = Mathf::Max(Time::unscaledDeltaTime(), 0.001f);
    // Averages the old speed with this frame's, in units per second, to smooth out jerky input.
    // From rest, 10 units in 0.02 s give 250; the same again gives 125 + 250 = 375.
    momentum_ = momentum_ * 0.5f + offset * (0.5f / dt);
    MoveRelative(offset);
    // Follows the momentum update because it also clears the speed on an axis that hit an edge.
    if (restrictWithinPanel_ && clips && dragEffect_ != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true);
    // Listeners get the raw screen movement, not the masked and damped offset.
    OnDragDelta.Invoke(screenDelta);
}

void UiScrollView::NotifyMoved() {
    // Raises the event of LateUpdate for content that something else has moved.
    OnMomentumMove.Invoke();
}

void UiScrollView::OnEnable() {
    auto& views = Views();
    if (std::find(views.begin(), views.end(), this) == views.end())
        views.push_back(this);
}

void UiScrollView::OnDisable() {
    auto& views = Views();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    // Drops a drag in progress without raising its events. momentum_ may keep a value, but with
    // moving_ false LateUpdate does not use it, and the next accepted press clears it.
    pressed_ = false;
    dragStarted_ = false;
    moving_ = false;
}

void UiScrollView::LateUpdate() {
    if (!moving_ || pressed_)
        return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f)
        return;
    // The speed decays exponentially; the distance is its integral over the frame.
    const float decay = Mathf::Exp(-dampen_ * dt);
    // Makes the distance independent of the frame rate. With dampen_ 5, momentumAmount_ 35 and a
    // frame of 0.1 s, decay is about 0.607, so a speed of 1000 moves the content about 78.7 units
    // and drops to 607.
    const Vector3 step = momentum_ * ((1.0f - decay) / dampen_ * (momentumAmount_ / 35.0f));
    momentum_ *= decay;
    MoveRelative(step);
    UiPanel* panel = Panel();
    if (restrictWithinPanel_ && panel && panel->GetClipping() != UiPanel::Clipping::None) {
        if (dragEffect_ == DragEffect::MomentumAndSpring) {
            if (RestrictWithinBounds(false)) {
                momentum_ = Vector3::Zero();
                // Hands over to the spring, which reports the stop when it finishes; the check at
                // the end is skipped so that it is not reported here as well.
                moving_ = false;
            }
        } else {
            RestrictWithinBounds(true);
        }
    }
    OnMomentumMove.Invoke();
    // moving_ is read again because the spring or a handler of the event above may have ended the
    // slide already.
    if (moving_ && momentum_.SqrMagnitude() < StopSpeed * StopSpeed) {
        momentum_ = Vector3::Zero();
        moving_ = false;
        OnStoppedMoving.Invoke();
    }
}

}  // namespace platform::ui
