/*
 * Adds a click list, sprites per state and a press scale to the colour changes of UiButtonColor,
 * whose methods run first in each override that extends them. The file-wide current pointer names
 * the button whose list is executing.
 */
#include "platform/ui/UiButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UiSprite.h"

namespace platform::ui {

namespace {
UiButton* current = nullptr;
}

// normalScale_ and hasScale_ are left out, so a copy records its own target's scale on its first
// press.
UiButton::UiButton(const UiButton& other)
    : UiButtonColor(other),
      OnClickList(other.OnClickList),
      NormalSprite(other.NormalSprite),
      HoverSprite(other.HoverSprite),
      PressedSprite(other.PressedSprite),
      DisabledSprite(other.DisabledSprite),
      ScaleOnPress(other.ScaleOnPress),
      PressedScale(other.PressedScale),
      ScaleDuration(other.ScaleDuration) {}

UiButton::~UiButton() {
    // Keeps Current() from returning a destroyed button.
    if (current == this)
        current = nullptr;
}

UiButton* UiButton::Current() {
    return current;
}

void UiButton::ClearCurrent() {
    current = nullptr;
}

void UiButton::SetOnClick(EventEntry::Callback callback) {
    OnClickList.Set(std::move(callback));
}

void UiButton::SetState(State state, bool instant) {
    UiButtonColor::SetState(state, instant);
    GameObject* target = TweenTarget();
    auto* sprite = target ? target->GetComponent<UiSprite>() : nullptr;
    if (!sprite)
        return;
    const std::string* name = nullptr;
    switch (state) {
        case State::Normal:
            name = &NormalSprite;
            break;
        case State::Hover:
            name = &HoverSprite;
            break;
        case State::Pressed:
            name = &PressedSprite;
            break;
        case State::Disabled:
            name = &DisabledSprite;
            break;
    }
    // An empty name leaves the sprite showing whatever it had.
    if (!name->empty())
        sprite->SetSpriteName(*name);
}

void UiButton::OnClick() {
    if (!IsEnabledState())
        return;
    // Saved and put back so that a click triggered inside another button's callback returns
    // Current() to the outer button.
    UiButton* previous = current;
    current = this;
    OnClickList.Execute();
    current = previous;
}

void UiButton::OnPress(bool pressed) {
    UiButtonColor::OnPress(pressed);
    if (!ScaleOnPress || !IsEnabledState())
        return;
    GameObject* target = TweenTarget();
    if (!target)
        return;
    // Recorded only once: a second press during the release tween would otherwise take a
    // half-shrunk scale as normal.
    if (!hasScale_) {
        normalScale_ = target->GetTransform()->LocalScale();
        hasScale_ = true;
    }
    TweenScale::Begin(target, ScaleDuration,
                      pressed ? Vector3::Scale(normalScale_, PressedScale) : normalScale_);
}

void UiButton::Start() {
    UiButtonColor::Start();
    // Adopts the sprite already shown, so returning to Normal can undo a hover or pressed sprite.
    if (NormalSprite.empty()) {
        if (GameObject* target = TweenTarget()) {
            if (auto* sprite = target->GetComponent<UiSprite>())
                NormalSprite = sprite->SpriteName();
        }
    }
}

}  // namespace platform::ui
