// Makes the content of a clipping panel draggable: drags (forwarded by UiDragScrollView items or on its
// own collider) move the panel and its clip region oppositely along the allowed axes, releases keep
// the momentum going and die down, and content dragged past the region's edges is pulled back
// (springing, or at once). Callbacks tell of drag start and end, each momentum step and the stop.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/UiBounds.h"
#include "platform/ui/UiCallback.h"
#include "platform/ui/UiEventHandler.h"

namespace platform::ui {

class UiPanel;

class UiScrollView : public Behaviour, public UiEventHandler {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
    enum class DragEffect { None, Momentum, MomentumAndSpring };
    // Content bounds in the panel's space, for content larger than its objects (wrapped lists).
    using BoundsProvider = std::function<UiBounds()>;

    UiScrollView() = default;
    UiScrollView(const UiScrollView& other);
    ~UiScrollView() override;
    PLATFORM_CLONABLE(UiScrollView)

    static const std::vector<UiScrollView*>& List();

    Movement GetMovement() const { return movement_; }
    void SetMovement(Movement movement) { movement_ = movement; }
    Vector2 CustomMovement() const { return customMovement_; }
    void SetCustomMovement(Vector2 movement) { customMovement_ = movement; }
    DragEffect GetDragEffect() const { return dragEffect_; }
    void SetDragEffect(DragEffect effect) { dragEffect_ = effect; }
    bool RestrictWithinPanel() const { return restrictWithinPanel_; }
    void SetRestrictWithinPanel(bool restrict) { restrictWithinPanel_ = restrict; }
    bool DisableDragIfFits() const { return disableDragIfFits_; }
    void SetDisableDragIfFits(bool disable) { disableDragIfFits_ = disable; }
    // Drags past the edges move the content half as far.
    bool DragEmulation() const { return dragEmulation_; }
    void SetDragEmulation(bool on) { dragEmulation_ = on; }
    // How much of the release speed keeps going (35 is the usual amount).
    float MomentumAmount() const { return momentumAmount_; }
    void SetMomentumAmount(float amount) { momentumAmount_ = amount; }
    // How fast the momentum dies down, per second.
    float Dampen() const { return dampen_; }
    void SetDampen(float dampen) { dampen_ = dampen; }
    // Dragging is switched off (for example while a page is fetched).
    bool DragDisabled() const { return dragDisabled_; }
    void SetDragDisabled(bool disabled) { dragDisabled_ = disabled; }

    UiPanel* Panel() const;
    bool CanMoveHorizontally() const;
    bool CanMoveVertically() const;
    // The content is larger than the region along a movable axis (or lies outside it).
    bool ShouldMove() const;
    bool IsDragging() const { return pressed_ && dragStarted_; }
    bool IsPressed() const { return pressed_; }
    // Momentum carries the content after the finger has let go.
    bool IsMoving() const { return moving_; }
    // Units per second in the panel's space.
    Vector3 CurrentMomentum() const { return momentum_; }
    void SetCurrentMomentum(const Vector3& momentum) { momentum_ = momentum; }

    // The content's box in the panel's space.
    UiBounds Bounds() const;
    void SetBoundsProvider(BoundsProvider provider) { boundsProvider_ = std::move(provider); }
    void InvalidateBounds() {}

    // --- moving ----------------------------------------------------------------------------------

    // Moves the content by `relative` (the panel's space): the panel moves, its region stays.
    void MoveRelative(const Vector3& relative);
    // The same with a world-space distance.
    void MoveAbsolute(const Vector3& absolute);
    // Pulls the content back inside the region: springing unless `instant`; true when it moved.
    bool RestrictWithinBounds(bool instant);
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    // 0..1 along each axis: 0 shows the left / top of the content, 1 its right / bottom.
    void SetDragAmount(float x, float y);
    // Back to the start of the content.
    void ResetPosition();
    // Stops the momentum and any spring.
    void StopMoving();

    // What a finger does (UiDragScrollView forwards these).
    void Press(bool pressed);
    void Drag(Vector2 screenDelta);
    // Something else moved the panel (a spring): tell momentum listeners.
    void NotifyMoved();

    UiCallback<> OnDragStarted;
    UiCallback<> OnDragFinished;
    UiCallback<> OnMomentumMove;
    UiCallback<> OnStoppedMoving;
    // Every drag delta (screen pixels) the view takes.
    UiCallback<Vector2> OnDragDelta;

    void OnPress(bool pressed) override { Press(pressed); }
    void OnDrag(Vector2 delta) override { Drag(delta); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Vector3 Mask(Vector3 v) const;
    Vector3 ScreenToLocalDelta(Vector2 screenDelta) const;

    Movement movement_ = Movement::Horizontal;
    Vector2 customMovement_{1.0f, 0.0f};
    DragEffect dragEffect_ = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel_ = true;
    bool disableDragIfFits_ = false;
    bool dragEmulation_ = true;
    float momentumAmount_ = 35.0f;
    float dampen_ = 9.0f;
    bool dragDisabled_ = false;
    BoundsProvider boundsProvider_;

    bool pressed_ = false;
    bool dragStarted_ = false;
    bool moving_ = false;  // momentum is carrying the content
    Vector3 momentum_;
};

}  // namespace platform::ui
