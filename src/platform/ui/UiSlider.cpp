/*
 * Presses and drags, from the slider's own object or from listeners hooked up in Start, all end in
 * Follow, which sets the value from the latest pointer position. Pieces assigned after Start get
 * no listener.
 */
#include "platform/ui/UiSlider.h"

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

float UiSlider::ScreenToValue(Vector2 screen) const {
    const UiCamera* camera = UiCamera::CurrentCamera();
    const UiWidget* track = Background() ? Background() : Foreground();
    // With no camera or track to measure against, the current value is returned, so Follow changes
    // nothing.
    if (!camera || !track)
        return Value();
    const Vector3 local =
        track->GetTransform()->InverseTransformPoint(camera->ScreenToWorldPoint(screen));
    const auto c = track->LocalCorners();
    // With corners at x -100 and 100, a local x of 50 gives 150 / 200 = 0.75, or 0.25 when
    // inverted; a track of zero size gives 0 instead of dividing by zero.
    float t = IsHorizontal() ? (c[2].x != c[0].x ? (local.x - c[0].x) / (c[2].x - c[0].x) : 0.0f)
                             : (c[2].y != c[0].y ? (local.y - c[0].y) / (c[2].y - c[0].y) : 0.0f);
    t = Mathf::Clamp01(t);
    return IsInverted() ? 1.0f - t : t;
}

void UiSlider::Follow() {
    SetValue(ScreenToValue(UiCamera::LastEventPosition()));
}

void UiSlider::OnPress(bool pressed) {
    if (pressed && IsActiveAndEnabled())
        Follow();
}

// The delta is ignored: reading the absolute position keeps errors from adding up.
void UiSlider::OnDrag(Vector2) {
    if (IsActiveAndEnabled())
        Follow();
}

void UiSlider::Listen(GameObject* object) {
    if (!object || object == GetGameObject())
        return;  // our own object reaches us directly
    UiEventListener* listener = UiEventListener::Get(object);
    // The listener sits on another object and may outlive the slider, so its callbacks hold a weak
    // reference.
    const WeakRef<UiSlider> self(this);
    listener->onPress.Subscribe([self](GameObject*, bool pressed) {
        if (UiSlider* s = self.Get())
            s->OnPress(pressed);
    });
    listener->onDrag.Subscribe([self](GameObject*, Vector2 delta) {
        if (UiSlider* s = self.Get())
            s->OnDrag(delta);
    });
}

void UiSlider::Start() {
    UiProgressBar::Start();
    if (UiWidget* bg = Background())
        Listen(bg->GetGameObject());
    if (UiWidget* fg = Foreground())
        Listen(fg->GetGameObject());
    if (Transform* thumb = Thumb())
        Listen(thumb->GetGameObject());
}

}  // namespace platform::ui
