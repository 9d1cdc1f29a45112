/*
 * Tints a widget to match a control's state by starting a colour tween on the target object.
 * SetState is where the colour changes: it secures the normal colour, records the state, then
 * begins the tween, and presses, enabling and start-up go through it. The normal colour is read
 * from the widget once, so it has to be taken before the first tint.
 */
#include "platform/ui/UiButtonColor.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

UiButtonColor::UiButtonColor(const UiButtonColor& other)
    : Behaviour(other),
      HoverColor(other.HoverColor),
      PressedColor(other.PressedColor),
      DisabledColor(other.DisabledColor),
      Duration(other.Duration),
      state_(other.state_),
      defaultColor_(other.defaultColor_),
      hasDefault_(other.hasDefault_) {
    tweenTarget_.CopyFrom(other.tweenTarget_, other.GetGameObject());
}

GameObject* UiButtonColor::TweenTarget() const {
    GameObject* target = tweenTarget_.Get(GetGameObject());
    return target ? target : GetGameObject();
}

void UiButtonColor::TakeDefaultColor() {
    if (hasDefault_)
        return;
    GameObject* target = TweenTarget();
    const UiWidget* w = target ? target->GetComponent<UiWidget>() : nullptr;
    if (w)
        defaultColor_ = w->GetColor();
    // Set even when no widget was found: defaultColor_ then keeps its current value, and a widget
    // added later is not sampled.
    hasDefault_ = true;
}

Color UiButtonColor::DefaultColor() const {
    return defaultColor_;
}

void UiButtonColor::SetDefaultColor(const Color& color) {
    defaultColor_ = color;
    hasDefault_ = true;
}

Color UiButtonColor::ColorOf(State state) const {
    switch (state) {
        case State::Normal:
            return defaultColor_;
        case State::Hover:
            return HoverColor;
        case State::Pressed:
            return PressedColor;
        case State::Disabled:
            return DisabledColor;
    }
    return defaultColor_;
}

void UiButtonColor::SetState(State state, bool instant) {
    TakeDefaultColor();
    // Recorded before the target is checked, so GetState reports the new state even when there is
    // no widget to tint.
    state_ = state;
    GameObject* target = TweenTarget();
    if (!target || !target->GetComponent<UiWidget>())
        return;
    TweenColor::Begin(target, instant ? 0.0f : Duration, ColorOf(state));
}

bool UiButtonColor::IsEnabledState() const {
    if (!Enabled())
        return false;
    const auto* collider = GetComponent<UiCollider>();
    return !collider || collider->Enabled();
}

void UiButtonColor::SetIsEnabled(bool enabled) {
    if (auto* collider = GetComponent<UiCollider>())
        collider->SetEnabled(enabled);
    SetState(enabled ? State::Normal : State::Disabled, false);
}

void UiButtonColor::OnPress(bool pressed) {
    if (!IsEnabledState())
        return;
    SetState(pressed ? State::Pressed : State::Normal, false);
}

void UiButtonColor::Start() {
    TakeDefaultColor();
    // An enabled control starts no tween here; a disabled one takes its colour with a duration of
    // 0.
    if (!IsEnabledState())
        SetState(State::Disabled, true);
}

}  // namespace platform::ui
