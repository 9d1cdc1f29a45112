/*
 * Turns a value into what is drawn: Snap clamps and rounds it, ForceUpdate writes it to the
 * foreground and places the thumb, and SetValue then runs the change list. The setters for the
 * parts and the direction store their argument and redraw at once. One pointer shared by all bars
 * names the bar whose list is running, and a bar that is destroyed meanwhile clears it.
 */
#include "platform/ui/UiProgressBar.h"

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiBasicSprite.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

namespace {
UiProgressBar* currentProgressBar = nullptr;
}

// The value is copied without a redraw or a change event; Start draws it.
UiProgressBar::UiProgressBar(const UiProgressBar& other)
    : Behaviour(other),
      OnChange(other.OnChange),
      direction_(other.direction_),
      steps_(other.steps_),
      value_(other.value_) {
    foreground_.CopyFrom(other.foreground_, other.GetGameObject());
    background_.CopyFrom(other.background_, other.GetGameObject());
    thumb_.CopyFrom(other.thumb_, other.GetGameObject());
}

UiProgressBar::~UiProgressBar() {
    if (currentProgressBar == this)
        currentProgressBar = nullptr;
}

UiProgressBar* UiProgressBar::Current() {
    return currentProgressBar;
}

void UiProgressBar::SetForeground(UiWidget* widget) {
    foreground_.Set(widget);
    ForceUpdate();
}

void UiProgressBar::SetBackground(UiWidget* widget) {
    background_.Set(widget);
    ForceUpdate();
}

void UiProgressBar::SetThumb(Transform* thumb) {
    thumb_.Set(thumb);
    ForceUpdate();
}

void UiProgressBar::SetFillDirection(FillDirection direction) {
    direction_ = direction;
    ForceUpdate();
}

void UiProgressBar::SetNumberOfSteps(int steps) {
    steps_ = steps < 0 ? 0 : steps;
    // Snaps the present value to the new steps, which can run the change list: 0.6 becomes 0.5
    // with 5 steps.
    SetValue(value_);
}

float UiProgressBar::Snap(float value) const {
    value = Mathf::Clamp01(value);
    // A single step counts as continuous, because last would be 0 and the division would fail.
    // With 5 steps last is 4, so 0.6 gives round(2.4) / 4 = 0.5.
    if (steps_ > 1) {
        const float last = static_cast<float>(steps_ - 1);
        value = Mathf::Round(value * last) / last;
    }
    return value;
}

void UiProgressBar::SetValue(float value) {
    value = Snap(value);
    if (value == value_)
        return;
    // Stored and drawn before the list runs, so a handler that reads the bar sees the new value,
    // and one that sets the same value again returns at the comparison above.
    value_ = value;
    ForceUpdate();
    UiProgressBar* previous = currentProgressBar;
    currentProgressBar = this;
    // A handler may destroy this bar; the weak reference tells that without touching the object's
    // members.
    const WeakRef<UiProgressBar> self(this);
    OnChange.Execute(value_);
    currentProgressBar = self ? previous : nullptr;
}

void UiProgressBar::SetValueWithoutNotify(float value) {
    value = Snap(value);
    if (value == value_)
        return;
    value_ = value;
    ForceUpdate();
}

float UiProgressBar::Alpha() const {
    if (const UiWidget* fg = Foreground())
        return fg->Alpha();
    if (const UiWidget* bg = Background())
        return bg->Alpha();
    return 1.0f;
}

void UiProgressBar::SetAlpha(float alpha) {
    if (UiWidget* fg = Foreground())
        fg->SetAlpha(alpha);
    if (UiWidget* bg = Background())
        bg->SetAlpha(alpha);
}

void UiProgressBar::ForceUpdate() {
    UiWidget* fg = Foreground();
    if (fg) {
        auto* sprite = dynamic_cast<UiBasicSprite*>(fg);
        if (sprite && sprite->GetType() == UiBasicSprite::Type::Filled) {
            sprite->SetFillDirection(IsHorizontal() ? UiBasicSprite::FillDirection::Horizontal
                                                    : UiBasicSprite::FillDirection::Vertical);
            sprite->SetInvert(IsInverted());
            sprite->SetFillAmount(value_);
        } else {
            // The region is left, bottom, right, top as fractions of the widget. At 0.3,
            // RightToLeft keeps 0.7 to 1.
            switch (direction_) {
                case FillDirection::LeftToRight:
                    fg->SetDrawRegion({0.0f, 0.0f, value_, 1.0f});
                    break;
                case FillDirection::RightToLeft:
                    fg->SetDrawRegion({1.0f - value_, 0.0f, 1.0f, 1.0f});
                    break;
                case FillDirection::BottomToTop:
                    fg->SetDrawRegion({0.0f, 0.0f, 1.0f, value_});
                    break;
                case FillDirection::TopToBottom:
                    fg->SetDrawRegion({0.0f, 1.0f - value_, 1.0f, 1.0f});
                    break;
            }
        }
    }
    Transform* thumb = Thumb();
    const UiWidget* track = Background() ? Background() : fg;
    if (thumb && track) {
        const auto c = track->WorldCorners();
        // from and to always run left to right or bottom to top, so an inverted direction flips
        // the fraction instead: RightToLeft at 0.25 puts the thumb 0.75 of the way from the left
        // edge.
        const float t = IsInverted() ? 1.0f - value_ : value_;
        const Vector3 from = IsHorizontal() ? (c[0] + c[1]) * 0.5f : (c[0] + c[3]) * 0.5f;
        const Vector3 to = IsHorizontal() ? (c[2] + c[3]) * 0.5f : (c[1] + c[2]) * 0.5f;
        thumb->SetPosition(Vector3::LerpUnclamped(from, to, t));
    }
}

void UiProgressBar::Start() {
    ForceUpdate();
}

}  // namespace platform::ui
